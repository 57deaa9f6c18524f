// The writer table: every output kind and the writer that answers it.
#include <array>

#include "doortypes/writer.hpp"
#include "dropfiles/bbsdev_drp.hpp"
#include "dropfiles/bbsinfo_oo.hpp"
#include "dropfiles/callinfo_bbs.hpp"
#include "dropfiles/chain_txt.hpp"
#include "dropfiles/curruser_bbs.hpp"
#include "dropfiles/door32_sys.hpp"
#include "dropfiles/door_sys.hpp"
#include "dropfiles/doorfile_sr.hpp"
#include "dropfiles/dorinfo_def.hpp"
#include "dropfiles/exitinfo_bbs.hpp"
#include "dropfiles/gapbbs_cnf.hpp"
#include "dropfiles/info_bbs.hpp"
#include "dropfiles/opendoor_sys.hpp"
#include "dropfiles/sfdoors_dat.hpp"
#include "dropfiles/tribbs_sys.hpp"
#include "dropfiles/userinfo_txt.hpp"
#include "emulation/messages.hpp"
#include "emulation/pcboard_dat12.hpp"
#include "emulation/pcboard_dat14.hpp"
#include "emulation/rbbs_pc_def.hpp"
#include "host/host_writers.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using S = Shown;

// kind, section name, file, shown, writer[, host file, name under AUNTIE, what it leaves]
const Writer kWriters[] = {
    {"BBSDEV.DRP", "BBSDEV.DRP", "BBSDEV.DRP", S::always, build_bbsdev_drp},
    {"BBSINFO.OO", "BBSINFO.OO", "BBSINFO.OO", S::always, build_bbsinfo_oo},
    {"CALLINFO.BBS(GEN)", "CALLINFO.BBS(GEN)", "CALLINFO.BBS", S::always, build_callinfo_gen},
    {"CALLINFO.BBS(WC113)", "CALLINFO.BBS(WC1.13)", "CALLINFO.BBS", S::always, build_callinfo_wc113},
    {"CALLINFO.BBS(WC2)", "CALLINFO.BBS(WC2.0)", "CALLINFO.BBS", S::always, build_callinfo_wc2},
    {"CHAIN.TXT", "CHAIN.TXT", "CHAIN.TXT", S::always, build_chain_txt, false, {}, leave_chain_txt_rate},
    {"CURRUSER.BBS", "CURRUSER.BBS", "CURRUSER.BBS", S::always, build_curruser_bbs},
    {"DOOR.SYS", "DOOR.SYS", "DOOR.SYS", S::not_in_doorway, build_door_sys},
    // named in lower case as the format asks, shown in upper case like the others
    {"DOOR32.SYS", "DOOR32.SYS", "door32.sys", S::always, build_door32_sys},
    {"DOORFILE.SR", "DOORFILE.SR", "DOORFILE.SR", S::always, build_doorfile_sr},
    // the name a door opens beside EXITINFO.BBS, whatever the node
    {"DORINFO1.DEF", "DORINFO1.DEF", "DORINFO1.DEF", S::always, build_dorinfo_def},
    {"DORINFOx.DEF", "DORINFOX.DEF", "DORINFO{node}.DEF", S::always, build_dorinfo_def},
    // binary: always a whole new file, whatever was there before
    {"EXITINFO.BBS", "EXITINFO.BBS", "EXITINFO.BBS", S::always, build_exitinfo_bbs},
    {"GAPBBS.CNF", "GAPBBS.CNF", "GAPBBS.CNF", S::always, build_gapbbs_cnf},
    {"INFO.BBS", "INFO.BBS", "INFO.BBS", S::always, build_info_bbs},
    {"MESSAGES(15)", "MESSAGES(15)", "MESSAGES", S::always, build_messages15},
    {"MESSAGES(16)", "MESSAGES(16)", "MESSAGES", S::always, build_messages16},
    {"OPENDOOR.SYS", "OPENDOOR.SYS", "OPENDOOR.SYS", S::always, build_opendoor_sys},
    {"PCBOARD.DAT(12)", "PCBOARD.DAT(12)", "PCBOARD.DAT", S::always, build_pcboard_dat12, kHostFile},
    {"PCBOARD.DAT(14)", "PCBOARD.DAT(14)", "PCBOARD.DAT", S::always, build_pcboard_dat14, kHostFile},
    {"PCBOARD.SYS(12)", "PCBOARD.SYS(12)", "PCBOARD.SYS", S::not_in_doorway, build_pcboard_sys12, kHostFile},
    {"PCBOARD.SYS(14)", "PCBOARD.SYS(14)", "PCBOARD.SYS", S::not_in_doorway, build_pcboard_sys14, kHostFile, "AUNTIE.SYS"},
    {"RBBS-PC.DEF(15)", "RBBS-PC.DEF(15)", "RBBS-PC.DEF", S::always, build_rbbs_pc_def15},
    {"RBBS-PC.DEF(16)", "RBBS-PC.DEF(16)", "RBBS-PC.DEF", S::always, build_rbbs_pc_def16},
    {"SFDOORS.DAT", "SFDOORS.DAT", "SFDOORS.DAT", S::always, build_sfdoors_dat},
    {"TRIBBS.SYS", "TRIBBS.SYS", "TRIBBS.SYS", S::always, build_tribbs_sys},
    {"USERINFO.TXT", "USERINFO.TXT", "USERINFO.TXT", S::always, build_userinfo_txt},
    {"USERS(12)", "USERS(12)", "USERS", S::always, build_users12, kHostFile},
    {"USERS(14)", "USERS(14)", "USERS", S::always, build_users14, kHostFile},
};

}  // namespace

// Builds the name the file gets on disk. The row's AUNTIE name is tried first, since it replaces
// the usual name whole and goes out as it stands, without a node put in. Any other case takes the
// row's file name with the caller's node applied, which matters for a name such as
// "DORINFO{node}.DEF".
std::string file_name(const Writer& w, const CallerRecord& caller, std::string_view door_type) {
  // Both tests are needed: a row without an AUNTIE name keeps its usual one under that door type
  // too. In this table PCBOARD.SYS(14) alone has one, so AUNTIE turns PCBOARD.SYS into AUNTIE.SYS
  // and leaves USERS as USERS.
  if (door_type == "AUNTIE" && !w.auntie_file.empty()) return std::string(w.auntie_file);
  return with_node_mark(w.file, caller.node);
}

// No door type is passed on, so file_name falls back on the default of its declaration. The
// capitals come last, over the finished name: door32.sys is shown as DOOR32.SYS while the file
// itself keeps its lower case.
std::string shown_name(const Writer& w, const CallerRecord& caller) { return upper_ascii(file_name(w, caller)); }

// The span is a view of the static table, in table order; it owns nothing and stays valid for the
// whole run.
std::span<const Writer> all_writers() { return kWriters; }

// Looks a kind up by its exact text, case and bracketed part included: "USERS(12)" finds a row,
// "USERS" finds none.
const Writer* find_writer(std::string_view kind) {
  // The loop variable has to be a reference, because the address handed back must be that of the
  // table's row and not of a copy.
  for (const Writer& w : kWriters) {
    // The kind is compared, not the section name, and the two differ in some rows:
    // "CALLINFO.BBS(WC2)" matches, "CALLINFO.BBS(WC2.0)" does not.
    if (w.kind == kind) return &w;
  }
  // An unknown kind is no error here; the null pointer must be tested before use.
  return nullptr;
}

}  // namespace zr
