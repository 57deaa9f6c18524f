// The writer table: every output kind and the writer that answers it.
#include <array>

#include "doortypes/writer.hpp"
#include "dropfiles/callinfo_bbs.hpp"
#include "dropfiles/chain_txt.hpp"
#include "dropfiles/curruser_bbs.hpp"
#include "dropfiles/door32_sys.hpp"
#include "dropfiles/door_sys.hpp"
#include "dropfiles/doorfile_sr.hpp"
#include "dropfiles/dorinfo_def.hpp"

namespace zr {

namespace {

using S = Shown;

// kind, section name, file, shown, writer
const Writer kWriters[] = {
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
