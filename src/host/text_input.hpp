#pragma once
// A host's text input, read only as far as its reader needs: the first
// `count` lines, found in the file's first FileSystem::kReadLimit bytes. A
// file whose lines are not all there reads as that many fewer lines, so its
// reader fails as on a short file (62); what follows the lines is never read.
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "textio/lines.hpp"

namespace zr {

inline std::vector<std::string> read_text_lines(FileSystem& files, const std::string& path, std::size_t count) {
  const std::string bytes = files.read(path, FileSystem::kReadLimit + 1);
  const bool whole = bytes.size() <= FileSystem::kReadLimit;
  return split_lines(std::string_view(bytes).substr(0, FileSystem::kReadLimit), count, whole);
}

}  // namespace zr
