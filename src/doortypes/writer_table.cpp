// The writer table: every output kind and the writer that answers it.
#include <array>

#include "doortypes/writer.hpp"
#include "dropfiles/bbsinfo_oo.hpp"
#include "dropfiles/callinfo_bbs.hpp"
#include "dropfiles/chain_txt.hpp"
#include "dropfiles/curruser_bbs.hpp"
#include "dropfiles/door32_sys.hpp"
#include "dropfiles/door_sys.hpp"
#include "dropfiles/doorfile_sr.hpp"
#include "dropfiles/dorinfo_def.hpp"
#include "dropfiles/gapbbs_cnf.hpp"
#include "dropfiles/info_bbs.hpp"
#include "dropfiles/opendoor_sys.hpp"
#include "dropfiles/sfdoors_dat.hpp"
#include "dropfiles/userinfo_txt.hpp"
#include "emulation/messages.hpp"
#include "emulation/pcboard_dat12.hpp"
#include "emulation/pcboard_dat14.hpp"
#include "emulation/rbbs_pc_def.hpp"

namespace zr {

namespace {

using S = Shown;

// kind, section name, file, shown, writer
const Writer kWriters[] = {
    {"BBSINFO.OO", "BBSINFO.OO", "BBSINFO.OO", S::always, build_bbsinfo_oo},
    {"CALLINFO.BBS(GEN)", "CALLINFO.BBS(GEN)", "CALLINFO.BBS", S::always, build_callinfo_gen},
    {"CALLINFO.BBS(WC113)", "CALLINFO.BBS(WC1.13)", "CALLINFO.BBS", S::always, build_callinfo_wc113},
    {"CALLINFO.BBS(WC2)", "CALLINFO.BBS(WC2.0)", "CALLINFO.BBS", S::always, build_callinfo_wc2},
    {"CHAIN.TXT", "CHAIN.TXT", "CHAIN.TXT", S::always, build_chain_txt},
    {"CURRUSER.BBS", "CURRUSER.BBS", "CURRUSER.BBS", S::always, build_curruser_bbs},
    {"DOOR.SYS", "DOOR.SYS", "DOOR.SYS", S::not_in_doorway, build_door_sys},
    // named in lower case as the format asks, shown in upper case like the others
    {"DOOR32.SYS", "DOOR32.SYS", "door32.sys", S::always, build_door32_sys, false, false, "DOOR32.SYS"},
    {"DOORFILE.SR", "DOORFILE.SR", "DOORFILE.SR", S::always, build_doorfile_sr},
    {"DORINFOx.DEF", "DORINFOX.DEF", "", S::always, build_dorinfo_def, /*named_by_node=*/true},
    {"GAPBBS.CNF", "GAPBBS.CNF", "GAPBBS.CNF", S::always, build_gapbbs_cnf},
    {"INFO.BBS", "INFO.BBS", "INFO.BBS", S::always, build_info_bbs},
    {"MESSAGES(15)", "MESSAGES(15)", "MESSAGES", S::always, build_messages15},
    {"MESSAGES(16)", "MESSAGES(16)", "MESSAGES", S::always, build_messages16},
    {"OPENDOOR.SYS", "OPENDOOR.SYS", "OPENDOOR.SYS", S::always, build_opendoor_sys},
    {"PCBOARD.DAT(12)", "PCBOARD.DAT(12)", "PCBOARD.DAT", S::always, build_pcboard_dat12, false, true},
    {"PCBOARD.DAT(14)", "PCBOARD.DAT(14)", "PCBOARD.DAT", S::always, build_pcboard_dat14, false, true},
    {"RBBS-PC.DEF(15)", "RBBS-PC.DEF(15)", "RBBS-PC.DEF", S::always, build_rbbs_pc_def15},
    {"RBBS-PC.DEF(16)", "RBBS-PC.DEF(16)", "RBBS-PC.DEF", S::always, build_rbbs_pc_def16},
    {"SFDOORS.DAT", "SFDOORS.DAT", "SFDOORS.DAT", S::always, build_sfdoors_dat},
    {"USERINFO.TXT", "USERINFO.TXT", "USERINFO.TXT", S::always, build_userinfo_txt},
};

}  // namespace

std::string file_name(const Writer& w, const CallerRecord& caller) {
  if (w.named_by_node) return "DORINFO" + caller.node + ".DEF";
  return std::string(w.file);
}

std::string shown_name(const Writer& w, const CallerRecord& caller) {
  if (!w.shown_as.empty()) return std::string(w.shown_as);
  return file_name(w, caller);
}

const Writer* find_writer(std::string_view kind) {
  for (const Writer& w : kWriters) {
    if (w.kind == kind) return &w;
  }
  return nullptr;
}

}  // namespace zr
