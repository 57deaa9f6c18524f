/*
 * Describes a folder as text so that two moments can be compared: snapshot turns entries into map
 * values, with crc32 standing for a file's contents, and differences reports how one map became
 * another. They share no state, so the caller keeps the earlier map. Separately, door_type_for
 * searches the door-type selection for a way to reach a given writer.
 */
#include "support/snapshots.hpp"

#include <fstream>
#include <sstream>

#include "doortypes/door_types.hpp"
#include "textio/text.hpp"

namespace zr::test {

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    // The subtraction gives 32 one bits when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

Snapshot snapshot(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  Snapshot s;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    const std::string rel = fs::relative(it->path(), folder).string();
    const fs::file_status st = it->symlink_status();
    if (fs::is_symlink(st)) {
      s[rel] = "link " + fs::read_symlink(it->path()).string();
      it.disable_recursion_pending();
    } else if (fs::is_directory(st)) {
      s[rel] = "folder";
    } else if (!fs::is_regular_file(st)) {
      s[rel] = "special";  // a pipe or a device: never opened, it could wait or feed for ever
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      s[rel] = "file " + std::to_string(bytes.str().size()) + " " + std::to_string(crc32(bytes.str()));
    }
  }
  return s;
}

// Removed and changed entries come first, in path order, then the added ones; equal snapshots give
// an empty text.
std::string differences(const Snapshot& before, const Snapshot& after) {
  std::string out;
  for (const auto& [path, what] : before) {
    auto it = after.find(path);
    if (it == after.end()) out += "removed " + path + "\n";
    else if (it->second != what) out += "changed " + path + ": " + what + " -> " + it->second + "\n";
  }
  for (const auto& [path, what] : after) {
    if (before.count(path) == 0) out += "added " + path + " (" + what + ")\n";
  }
  return out;
}

std::string door_type_for(const FileKind& writer) {
  const std::string kind(writer.kind);
  if (upper_ascii(kind) == kind) return kind;
  for (std::string_view keyword : door_type_keywords()) {
    Selection s = select_door_type(std::string(keyword), ZrConfig{}, "");
    // Only the first kind counts: a keyword that runs the writer later is passed over.
    if (!s.kinds.empty() && s.kinds.front() == kind) return std::string(keyword);
  }
  return {};
}

}  // namespace zr::test
