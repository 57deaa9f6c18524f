#pragma once
// A host's text input, read only as far as its reader needs: the first
// `count` lines, found in the file's first FileSystem::kReadLimit bytes. The
// first 64 KiB serve any file a sysop writes; only a file whose lines are not
// all in them is read again, up to the limit. A file whose lines are not all
// within the limit reads as that many fewer lines, so its reader fails as on
// a short file (62); what follows the lines is never read.
#include <string>
#include <vector>

#include "textio/failure.hpp"
#include "platform/files.hpp"
#include "textio/lines.hpp"

namespace zr {

// Raises Failure(err::invalid_argument) for the bytes of `file` (at `path`)
// when they are no single-byte text: the sysop's line says what they are.
inline void refuse_unless_single_byte_text(FileSystem& files, const std::string& path, const std::string& file,
                                           std::string_view bytes) {
  const std::string seen = not_single_byte_text(bytes);
  if (seen.empty()) return;
  throw Failure(err::invalid_argument)
      .on_file("read", path)
      .explained(file + " is not the single-byte text zr reads, with lines ending in CR LF: " + seen +
                 "; save it as such: " + files.both_paths(path));
}

// The bytes that hold a text file's first `count` lines: its first 64 KiB,
// or, when they hold fewer lines and the file goes on, its first MiB.
// `cut`, when given, tells whether the file went on past what was read.
// `file` names it in the sysop's line when it is no single-byte text.
inline std::string read_text_bytes(FileSystem& files, const std::string& path, const std::string& file,
                                   std::size_t count, bool* cut = nullptr) {
  std::string bytes;
  bool whole = false;
  for (std::size_t limit : {std::size_t{64} << 10, FileSystem::kReadLimit}) {
    bytes = files.read(path, limit + 1);
    refuse_unless_single_byte_text(files, path, file, bytes);
    whole = bytes.size() <= limit;
    if (!whole) bytes.resize(limit);
    if (whole || split_lines(bytes, count, false).size() >= count) break;
  }
  if (cut != nullptr) *cut = !whole;
  return bytes;
}

// `cut`, when given, tells whether the file went on past what was read.
inline std::vector<std::string> read_text_lines(FileSystem& files, const std::string& path, std::size_t count,
                                                bool* cut = nullptr) {
  bool whole_cut = false;
  const std::string bytes =
      read_text_bytes(files, path, path.substr(path.find_last_of("\\/") + 1), count, &whole_cut);
  if (cut != nullptr) *cut = whole_cut;
  return split_lines(bytes, count, !whole_cut);
}

// "ZR.DAT has 7 lines", for a reader short of lines; a file that goes on past
// the limit has them there, but not within what is read.
inline std::string lines_held(const std::string& file, std::size_t lines, bool cut) {
  std::string text = file + " has " + std::to_string(lines) + (lines == 1 ? " line" : " lines");
  if (cut) text += " within its first MiB, all that is read of it";
  return text;
}

}  // namespace zr
