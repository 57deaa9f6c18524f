/*
 * Pins down how a door-type text becomes a selection: the name shown, the ordered list of file
 * kinds and the folder they go to. A text that is no keyword passes through as its own name and
 * its single kind. DOORWAY is tested apart because its kind and folder come from the
 * configuration. The last test covers the shortening of a kind for display.
 */
#include "doortypes/door_types.hpp"

#include <gtest/gtest.h>

namespace zr {
namespace {

using Kinds = std::vector<std::string>;

// The kinds are compared as whole vectors, so a swapped pair fails just as a missing kind does.
TEST(DoorTypes, EveryKeywordNamesItsKindsInOrder) {
  struct Case {
    const char* keyword;
    const char* shown;
    Kinds kinds;
  } cases[] = {
      {"AUNTIE", "AUNTIE BBS", {"PCBOARD.SYS(14)"}},
      {"EIS", "EIS", {"DORINFOx.DEF"}},
      {"FORCE", "FORCE", {"DOOR.SYS"}},
      {"GAP", "GAP BBS", {"DOOR.SYS", "GAPBBS.CNF"}},
      {"GENESIS", "GENESIS BBS", {"CALLINFO.BBS(GEN)"}},
      {"MGW", "Milton GameWorks Doors", {"USERINFO.TXT"}},
      {"OLECOM", "OLECOM", {"DORINFOx.DEF"}},
      {"OO", "Operation Overkill", {"BBSINFO.OO"}},
      {"OPENDOOR", "Bit Bucket Software", {"OPENDOOR.SYS"}},
      {"PCB12", "PCBoard 12.1", {"PCBOARD.SYS(12)", "USERS(12)", "PCBOARD.DAT(12)"}},
      {"PCB14", "PCBoard 14.1", {"PCBOARD.SYS(14)", "USERS(14)", "PCBOARD.DAT(14)"}},
      {"PHOENIX", "PHOENIX BBS", {"INFO.BBS"}},
      {"QUICKBBS", "QuickBBS", {"DORINFOx.DEF"}},
      {"RA", "RemoteAccess / QuickBBS 2.8", {"DORINFO1.DEF", "EXITINFO.BBS"}},
      {"RBBS16", "RBBS-PC 16.1+", {"DORINFOx.DEF", "RBBS-PC.DEF(16)", "MESSAGES(16)"}},
      {"RBBS15", "RBBS-PC 15.1+", {"DORINFOx.DEF", "RBBS-PC.DEF(15)", "MESSAGES(15)"}},
      {"RYBBS", "RyBBS", {"CURRUSER.BBS"}},
      {"SPITFIRE", "Spitfire", {"SFDOORS.DAT"}},
      {"SRE", "Solar Realms Elite", {"DOORFILE.SR"}},
      {"TAG", "T.A.G. BBS", {"DOOR.SYS"}},
      {"TP-BOARD", "TP-Board", {"DORINFOx.DEF"}},
      {"TRIBBS", "TriBBS", {"TRIBBS.SYS"}},
      {"WC", "WILDCAT! 1.13", {"CALLINFO.BBS(WC113)"}},
      {"WC2", "WILDCAT! 2.0", {"CALLINFO.BBS(WC2)"}},
      {"WWIV", "WWIV", {"CHAIN.TXT"}},
      // any other text is shown as itself and is its own kind
      {"USERS(14)", "USERS(14)", {"USERS(14)"}},
      {"QBBS", "QBBS", {"QBBS"}},
      {"EXITINFO.BBS", "EXITINFO.BBS", {"EXITINFO.BBS"}},  // alone, without the DORINFO1.DEF of RA
      {"TRIBBS.SYS", "TRIBBS.SYS", {"TRIBBS.SYS"}},
  };
  ZrConfig config;
  for (const auto& c : cases) {
    Selection s = select_door_type(c.keyword, config, "C:\\OUT\\");
    // EXPECT lets the remaining rows run after a mismatch, and the keyword in the message tells
    // which row failed.
    EXPECT_EQ(s.shown, c.shown) << c.keyword;
    EXPECT_EQ(s.kinds, c.kinds) << c.keyword;
    EXPECT_EQ(s.output_path, "C:\\OUT\\") << c.keyword;
  }
}

TEST(DoorTypes, DoorwayWritesItsKindIntoTheDoorwayFolder) {
  ZrConfig config;
  config.doorway_kind = "CHAIN.TXT";
  config.doorway_path = "D:\\DOORS";
  // The output path passed in differs from doorway_path, so the last check can tell which of the
  // two was taken.
  Selection s = select_door_type("DOORWAY", config, "C:\\OUT\\");
  EXPECT_EQ(s.shown, "DOORWAY");
  EXPECT_EQ(s.kinds, Kinds{"CHAIN.TXT"});
  EXPECT_EQ(s.output_path, "D:\\DOORS");  // as stored: no backslash added
}

// The rows fit a cut three characters after the dot, or after the third character when there is no
// dot: CALLINFO.BBS(WC2) keeps 12 characters, USERS(14) only USE. Shorter kinds, the empty one
// included, come back whole.
TEST(DoorTypes, DoorwayDisplayName) {
  struct Case {
    const char* kind;
    const char* shown;
  } cases[] = {
      {"DOOR.SYS", "DOOR.SYS"},
      {"CALLINFO.BBS(WC2)", "CALLINFO.BBS"},
      {"USERS(14)", "USE"},
      {"BBSINFO.OO", "BBSINFO.OO"},
      {"AB", "AB"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(doorway_display_name(c.kind), c.shown) << c.kind;
}

}  // namespace
}  // namespace zr
