#pragma once
// Text files line by line: what the converter writes ends every line in
// CR LF; what it reads ends a line at CR LF, LF or CR, and at a Ctrl-Z.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

inline constexpr std::string_view kLineEnd = "\r\n";

// A text file's bytes built line by line. Every control byte inside a value
// (0 to 31, and 127) and byte 255 is written as a blank: a CR, LF or Ctrl-Z
// would add a line or end the file early, a NUL cut a door's string short,
// and ESC, BEL, BS or DEL reach the callers' terminals when a door prints the
// value; 255 is code page 437's no-break space and Telnet's command byte.
class TextLines {
 public:
  TextLines& add(std::string_view line);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// One value made safe for a line of a text file.
std::string line_safe(std::string_view value);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What makes a file's bytes no single-byte text whose lines end in CR LF, LF
// or CR, in the words of the sysop's line; empty when nothing does. A UTF-16
// file (the byte-order mark FF FE or FE FF, or a NUL every other byte) would
// read as lines of one letter each, and one whose lines end in LF CR as a
// blank line after every line.
std::string not_single_byte_text(std::string_view bytes);

// The lines of a text file: a UTF-8 byte-order mark at its start is skipped;
// a byte 26 ends the file; a line ends at CR LF, LF alone or CR alone; the
// last line may lack its end. At most `max_lines` are taken. Bytes that are
// only the first part of a file (`whole` false) give no last line without an
// end: that line may go on past them. `total`, when given, gets the number
// of lines of all the bytes, counted without keeping those past `max_lines`
// (a file of a million short lines costs no million strings).
std::vector<std::string> split_lines(std::string_view bytes, std::size_t max_lines = SIZE_MAX, bool whole = true,
                                     std::size_t* total = nullptr);

// Each line split_lines gives, in order, as a view into the bytes, handed to
// `line` (which returns false to stop); the number of lines handed over.
std::size_t walk_lines(std::string_view bytes, bool whole, const std::function<bool(std::string_view line)>& line);

}  // namespace zr
