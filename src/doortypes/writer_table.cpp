// The writer table: every output kind and the writer that answers it.
#include <array>

#include "doortypes/writer.hpp"
#include "dropfiles/door_sys.hpp"
#include "host/host_writers.hpp"

namespace zr {

namespace {

using S = Shown;

// kind, section name, file, shown, writer[, named by node, host file, AUNTIE.SYS for AUNTIE]
const Writer kWriters[] = {
    {"DOOR.SYS", "DOOR.SYS", "DOOR.SYS", S::not_in_doorway, build_door_sys},
    {"PCBOARD.SYS(12)", "PCBOARD.SYS(12)", "PCBOARD.SYS", S::not_in_doorway, build_pcboard_sys12, false, true},
    {"PCBOARD.SYS(14)", "PCBOARD.SYS(14)", "PCBOARD.SYS", S::not_in_doorway, build_pcboard_sys14, false, true, true},
    {"USERS(12)", "USERS(12)", "USERS", S::always, build_users12, false, true},
    {"USERS(14)", "USERS(14)", "USERS", S::always, build_users14, false, true},
};

}  // namespace

std::string file_name(const Writer& w, const CallerRecord& caller, std::string_view door_type) {
  if (w.named_by_node) return "DORINFO" + caller.node + ".DEF";
  if (w.auntie_name && door_type == "AUNTIE") return "AUNTIE.SYS";
  return std::string(w.file);
}

const Writer* find_writer(std::string_view kind) {
  for (const Writer& w : kWriters) {
    if (w.kind == kind) return &w;
  }
  return nullptr;
}

}  // namespace zr
