#pragma once
// Every door type of the door-type table (DOORWAY has tests of its own) as a
// run on the sample BBS writes it: the files in writing order, each with its
// number of lines (a text file, every line ended by CR LF) or its length (a
// record file), what "Conversion requested to " shows, the console line of
// names, and for the one-file door types the line that names the caller.
#include <cstddef>
#include <string>
#include <vector>

namespace zr::test {

struct SampleFile {
  std::string name;       // in the output folder
  std::size_t lines = 0;  // a text file: its lines
  std::size_t bytes = 0;  // a record file (lines 0): its length
};

struct SampleDoorType {
  const char* keyword;
  const char* shown;              // after "Conversion requested to "
  std::vector<SampleFile> files;  // in writing order
  const char* names;              // the console line of names
  std::size_t name_line = 0;      // of the first file, from 1: the caller's first or full name; 0: none checked
  const char* name = "";

  std::vector<std::string> file_names() const {
    std::vector<std::string> out;
    for (const SampleFile& f : files) out.push_back(f.name);
    return out;
  }
};

inline SampleFile text(std::string name, std::size_t lines) { return {std::move(name), lines, 0}; }
inline SampleFile record(std::string name, std::size_t bytes) { return {std::move(name), 0, bytes}; }

// USERS holds the caller's record 3 and the blank records before it.
inline const std::vector<SampleDoorType> kSampleDoorTypes = {
    {"AUNTIE", "AUNTIE BBS", {record("AUNTIE.SYS", 128)}, "PCBOARD.SYS"},
    {"BBSDEV", "BBSDEV.DRP", {text("BBSDEV.DRP", 19)}, "BBSDEV.DRP", 4, "JOHN Q PUBLIC"},
    {"DOOR32", "DOOR32", {text("door32.sys", 11)}, "DOOR32.SYS"},
    {"EIS", "EIS", {text("DORINFO1.DEF", 12)}, "DORINFO1.DEF", 7, "JOHN"},
    {"FORCE", "FORCE", {text("DOOR.SYS", 52)}, "DOOR.SYS"},
    {"GAP", "GAP BBS", {text("DOOR.SYS", 52), record("GAPBBS.CNF", 220)}, "DOOR.SYS, GAPBBS.CNF"},
    {"GENESIS", "GENESIS BBS", {text("CALLINFO.BBS", 28)}, "CALLINFO.BBS", 1, "JOHN Q PUBLIC"},
    {"MGW", "Milton GameWorks Doors", {text("USERINFO.TXT", 5)}, "USERINFO.TXT"},
    {"OLECOM", "OLECOM", {text("DORINFO1.DEF", 12)}, "DORINFO1.DEF", 7, "JOHN"},
    {"OO", "Operation Overkill", {text("BBSINFO.OO", 4)}, "BBSINFO.OO"},
    {"OPENDOOR", "Bit Bucket Software", {text("OPENDOOR.SYS", 8)}, "OPENDOOR.SYS"},
    {"PCB12", "PCBoard 12.1", {record("PCBOARD.SYS", 128), record("USERS", 3 * 256), text("PCBOARD.DAT", 96)},
     "PCBOARD.SYS, USERS, PCBOARD.DAT"},
    {"PCB14", "PCBoard 14.1", {record("PCBOARD.SYS", 128), record("USERS", 3 * 400), text("PCBOARD.DAT", 151)},
     "PCBOARD.SYS, USERS, PCBOARD.DAT"},
    {"PHOENIX", "PHOENIX BBS", {text("INFO.BBS", 10)}, "INFO.BBS"},
    {"QUICKBBS", "QuickBBS", {text("DORINFO1.DEF", 12)}, "DORINFO1.DEF", 7, "JOHN"},
    // DORINFO1.DEF first, whatever the node: the door opens exactly that name beside EXITINFO.BBS
    {"RA", "RemoteAccess / QuickBBS 2.8", {text("DORINFO1.DEF", 12), record("EXITINFO.BBS", 903)},
     "DORINFO1.DEF, EXITINFO.BBS"},
    {"RBBS16", "RBBS-PC 16.1+", {text("DORINFO1.DEF", 12), text("RBBS-PC.DEF", 10), record("MESSAGES", 256)},
     "DORINFO1.DEF, RBBS-PC.DEF, MESSAGES"},
    {"RBBS15", "RBBS-PC 15.1+", {text("DORINFO1.DEF", 12), text("RBBS-PC.DEF", 10), record("MESSAGES", 256)},
     "DORINFO1.DEF, RBBS-PC.DEF, MESSAGES"},
    {"RYBBS", "RyBBS", {text("CURRUSER.BBS", 14)}, "CURRUSER.BBS", 1, "JOHN Q PUBLIC"},
    {"SPITFIRE", "Spitfire", {text("SFDOORS.DAT", 20)}, "SFDOORS.DAT"},
    {"SRE", "Solar Realms Elite", {text("DOORFILE.SR", 7)}, "DOORFILE.SR", 1, "JOHN Q PUBLIC"},
    {"TAG", "T.A.G. BBS", {text("DOOR.SYS", 52)}, "DOOR.SYS"},
    {"TP-BOARD", "TP-Board", {text("DORINFO1.DEF", 12)}, "DORINFO1.DEF", 7, "JOHN"},
    {"TRIBBS", "TriBBS", {text("TRIBBS.SYS", 20)}, "TRIBBS.SYS", 2, "JOHN Q PUBLIC"},
    {"WC", "WILDCAT! 1.13", {text("CALLINFO.BBS", 33)}, "CALLINFO.BBS", 1, "JOHN Q PUBLIC"},
    {"WC2", "WILDCAT! 2.0", {text("CALLINFO.BBS", 36)}, "CALLINFO.BBS", 1, "JOHN Q PUBLIC"},
    {"WWIV", "WWIV", {text("CHAIN.TXT", 30)}, "CHAIN.TXT", 2, "JOHN Q PUBLIC"},
};

}  // namespace zr::test
