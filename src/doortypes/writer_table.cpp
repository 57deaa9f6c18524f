// The writer table: every output kind and the writer that answers it.
#include <array>

#include "doortypes/writer.hpp"
#include "dropfiles/door_sys.hpp"
#include "emulation/messages.hpp"
#include "emulation/pcboard_dat12.hpp"
#include "emulation/pcboard_dat14.hpp"
#include "emulation/rbbs_pc_def.hpp"

namespace zr {

namespace {

using S = Shown;

// kind, section name, file, shown, writer
const Writer kWriters[] = {
    {"DOOR.SYS", "DOOR.SYS", "DOOR.SYS", S::not_in_doorway, build_door_sys},
    {"MESSAGES(15)", "MESSAGES(15)", "MESSAGES", S::always, build_messages15},
    {"MESSAGES(16)", "MESSAGES(16)", "MESSAGES", S::always, build_messages16},
    {"PCBOARD.DAT(12)", "PCBOARD.DAT(12)", "PCBOARD.DAT", S::always, build_pcboard_dat12, false, true},
    {"PCBOARD.DAT(14)", "PCBOARD.DAT(14)", "PCBOARD.DAT", S::always, build_pcboard_dat14, false, true},
    {"RBBS-PC.DEF(15)", "RBBS-PC.DEF(15)", "RBBS-PC.DEF", S::always, build_rbbs_pc_def15},
    {"RBBS-PC.DEF(16)", "RBBS-PC.DEF(16)", "RBBS-PC.DEF", S::always, build_rbbs_pc_def16},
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
