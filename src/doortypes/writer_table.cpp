// The writer table: every output kind and the writer that answers it.
#include <array>

#include "doortypes/writer.hpp"
#include "dropfiles/door32_sys.hpp"
#include "dropfiles/door_sys.hpp"

namespace zr {

namespace {

using S = Shown;

// kind, section name, file, shown, writer
const Writer kWriters[] = {
    {"DOOR.SYS", "DOOR.SYS", "DOOR.SYS", S::not_in_doorway, build_door_sys},
    // named in lower case as the format asks, shown in upper case like the others
    {"DOOR32.SYS", "DOOR32.SYS", "door32.sys", S::always, build_door32_sys, false, false, "DOOR32.SYS"},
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
