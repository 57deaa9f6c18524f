/*
 * Turns a door type's keyword into the output kinds to write and the folder they go to, and prints
 * the console lines about the extra doorway file. dispatch writes the kinds of a Selection in the
 * order the table lists them. A word outside the table is passed on as a kind of its own, so it is
 * dispatch that fails when no such kind exists.
 */
#include "doortypes/door_types.hpp"

#include "caller/run_context.hpp"
#include "doortypes/catalogue.hpp"

namespace zr {

namespace {

// keyword, shown, kinds in order
const DoorType kDoorTypes[] = {
    {"AUNTIE", "AUNTIE BBS", {"PCBOARD.SYS(14)"}},
    {"BBSDEV", "BBSDEV.DRP", {"BBSDEV.DRP"}},
    {"DOOR32", "DOOR32", {"DOOR32.SYS"}},
    {"DOORWAY", "DOORWAY", {}, true},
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
};

}  // namespace

Selection select_door_type(const std::string& door_type, const ZrConfig& config, const std::string& output_path) {
  for (const DoorType& row : kDoorTypes) {
    if (row.keyword != door_type) continue;
    Selection s{std::string(row.shown), {}, output_path};
    if (row.to_doorway) {
      // The DOORWAY row lists no kinds; its one kind and its folder both come from the
      // configuration, and the output_path argument is dropped.
      s.kinds.push_back(config.doorway_kind);
      s.output_path = config.doorway_path;  // used as stored: no backslash is added
    }
    for (std::string_view kind : row.kinds) {
      // An empty entry is skipped, since dispatch would stop the run on it as an unknown kind.
      if (!kind.empty()) s.kinds.emplace_back(kind);
    }
    return s;
  }
  return Selection{door_type, {door_type}, output_path};
}

std::span<const DoorType> all_door_types() { return kDoorTypes; }

bool names_door_type(std::string_view text) {
  for (const DoorType& row : kDoorTypes) {
    if (row.keyword == text) return true;
  }
  // Mirrors select_door_type, which takes a keyword or the exact name of an output kind: WWIV and
  // CHAIN.TXT both pass, chain.txt does not.
  return find_kind(text) != nullptr;
}

std::vector<std::string_view> door_type_keywords() {
  std::vector<std::string_view> keywords;
  for (const DoorType& row : kDoorTypes) keywords.push_back(row.keyword);
  return keywords;
}

std::string doorway_display_name(const std::string& kind) {
  auto dot = kind.find('.');
  if (dot == std::string::npos) return kind.substr(0, 3);
  // Keeps the dot and three characters after it, which drops a version in brackets: in
  // CALLINFO.BBS(WC2) the dot is at 8, so 12 characters remain, CALLINFO.BBS. A shorter ending is
  // fine, as substr stops at the end of the text.
  return kind.substr(0, dot + 4);
}

void show_doorway_lines(Console& con, const RunSettings& settings, const ZrConfig& config) {
  con.column(kDetailColumn);
  // dispatch sets doorway_requested back to no when it takes up the doorway file, so a call after
  // it would print the NO line even for a run that asked for one.
  if (settings.doorway_requested == YesNo::yes) {
    con.color(colour::magenta);
    con.print(doorway_display_name(config.doorway_kind));
    con.color(colour::grey);
    con.line(" requested for DOORWAY operation");
    con.column(kDetailColumn);
    con.print("and will be written to ");
    con.color(colour::magenta);
    con.print(config.doorway_path);
    con.color(colour::grey);
    con.line(".");
  } else {
    con.color(colour::magenta);
    con.print("NO ");
    con.color(colour::grey);
    con.line("additional file requested for DOORWAY operation.");
  }
}

}  // namespace zr
