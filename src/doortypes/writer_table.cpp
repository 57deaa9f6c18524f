// The writer table: every output kind and the writer that answers it.
#include <array>

#include "doortypes/writer.hpp"
#include "dropfiles/bbsinfo_oo.hpp"
#include "dropfiles/door_sys.hpp"
#include "dropfiles/gapbbs_cnf.hpp"
#include "dropfiles/info_bbs.hpp"
#include "dropfiles/opendoor_sys.hpp"
#include "dropfiles/sfdoors_dat.hpp"
#include "dropfiles/userinfo_txt.hpp"

namespace zr {

namespace {

using S = Shown;

// kind, section name, file, shown, writer
const Writer kWriters[] = {
    {"BBSINFO.OO", "BBSINFO.OO", "BBSINFO.OO", S::always, build_bbsinfo_oo},
    {"DOOR.SYS", "DOOR.SYS", "DOOR.SYS", S::not_in_doorway, build_door_sys},
    {"GAPBBS.CNF", "GAPBBS.CNF", "GAPBBS.CNF", S::always, build_gapbbs_cnf},
    {"INFO.BBS", "INFO.BBS", "INFO.BBS", S::always, build_info_bbs},
    {"OPENDOOR.SYS", "OPENDOOR.SYS", "OPENDOOR.SYS", S::always, build_opendoor_sys},
    {"SFDOORS.DAT", "SFDOORS.DAT", "SFDOORS.DAT", S::always, build_sfdoors_dat},
    {"USERINFO.TXT", "USERINFO.TXT", "USERINFO.TXT", S::always, build_userinfo_txt},
};

}  // namespace

std::string file_name(const Writer& w, const CallerRecord& caller) {
  if (w.named_by_node) return "DORINFO" + caller.node + ".DEF";
  return std::string(w.file);
}

const Writer* find_writer(std::string_view kind) {
  for (const Writer& w : kWriters) {
    if (w.kind == kind) return &w;
  }
  return nullptr;
}

}  // namespace zr
