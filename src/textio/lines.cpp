#include "textio/lines.hpp"

#include <algorithm>

namespace zr {

std::string line_safe(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127 || b == 255) c = ' ';
  }
  return out;
}

std::string not_single_byte_text(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return std::string("it begins with ") + (bytes[0] == '\xFF' ? "FF FE" : "FE FF") +
           ", the byte-order mark of UTF-16 text";
  }
  // Its first bytes (up to 64), taken in pairs: one of each pair is a NUL,
  // always the same one, and the other never is.
  const std::size_t pairs = std::min<std::size_t>(bytes.size(), 64) / 2;
  for (std::size_t nul_at : {0, 1}) {
    bool every_other = pairs >= 2;
    for (std::size_t k = 0; k < pairs && every_other; ++k) {
      every_other = bytes[2 * k + nul_at] == '\0' && bytes[2 * k + 1 - nul_at] != '\0';
    }
    if (every_other) return "every other byte is a NUL, as in UTF-16 text";
  }
  const auto end = bytes.find_first_of("\r\n");
  if (end != std::string_view::npos && bytes.substr(end, 2) == "\n\r") return "its lines end in LF CR";
  return {};
}

TextLines& TextLines::add(std::string_view line) {
  bytes_ += line_safe(line);
  bytes_ += kLineEnd;
  return *this;
}

std::size_t walk_lines(std::string_view bytes, bool whole, const std::function<bool(std::string_view)>& line) {
  // An editor that saves as UTF-8 may put its byte-order mark first; it is
  // no part of the first line.
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  if (auto eof = bytes.find('\x1a'); eof != std::string_view::npos) {
    bytes = bytes.substr(0, eof);
    whole = true;  // the file ends here, whatever follows
  }
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    ++count;
    if (!line(bytes.substr(start, i - start))) return count;
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size() && whole) {
    ++count;
    line(bytes.substr(start));
  }
  return count;
}

std::vector<std::string> split_lines(std::string_view bytes, std::size_t max_lines, bool whole, std::size_t* total) {
  std::vector<std::string> lines;
  const std::size_t count = walk_lines(bytes, whole, [&](std::string_view l) {
    if (lines.size() < max_lines) lines.emplace_back(l);
    return lines.size() < max_lines || total != nullptr;
  });
  if (total != nullptr) *total = count;
  return lines;
}

}  // namespace zr
