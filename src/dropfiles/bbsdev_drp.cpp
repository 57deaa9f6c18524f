// BBSDEV.DRP 1.0, the drop file of 2026: UTF-8, one value a line, the logoff
// as a moment in UTC, the connection by name.
#include "dropfiles/bbsdev_drp.hpp"

#include "textio/calendar.hpp"
#include "textio/cp437.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// The title "QVX Pelorix v3.1" as software name and version.
constexpr const char* kSoftware = "QVX Pelorix 3.1";

// A caller-record text as UTF-8; a NUL, which no text line may hold, as a
// blank like the line ends.
std::string utf8(std::string_view cp437) {
  std::string text(cp437);
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return cp437_to_utf8(line_safe(text));
}

// Nothing but blanks once the line is safe.
bool blank(std::string_view text) { return trim_right(utf8(text)).empty(); }

// A number line: the text's whole value, blanks around it aside, when it
// lies in [low, high]; otherwise `fallback`.
std::string number_in(std::string_view text, double low, double high, std::string_view fallback) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const double value = numeric_value(text);
  if (value < low || value > high) return std::string(fallback);
  return number_text(static_cast<long long>(value));
}

}  // namespace

Output build_bbsdev_drp(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const bool local = c.call_mode == "LOCAL";
  const std::int64_t logoff = unix_seconds(in.now) + std::int64_t{c.time_left} * 60;

  TextLines f;
  f.add("1.0");                                                       // 1 format version
  f.add(local ? "local" : "stdio");                                   // 2 comm type: the batch file gives the door the line
  f.add("");                                                          // 3 comm parameter: none for local and stdio
  f.add(utf8(c.full_name));                                           // 4 user alias: the host keeps none
  f.add(number_text(c.record_number));                                // 5 user key: the record number, 1 for the sysop
  f.add("80");                                                        // 6 screen width
  f.add(number_in(c.page_length, 1, 65535, "24"));                    // 7 screen height, 24 for a page length of 0
  f.add(c.graphics == "Y" ? "Y" : "N");                               // 8 ANSI
  f.add("N");                                                         // 9 RIP
  f.add("");                                                          // 10 CTerm version: not known
  f.add(iso_utc(logoff));                                             // 11 logoff in UTC: the run's moment plus the minutes left
  f.add("IBM437");                                                    // 12 terminal character set
  f.add("en-US");                                                     // 13 language
  f.add(kSoftware);                                                   // 14 BBS software name and version
  f.add(blank(c.config.board_name) ? "BBS" : utf8(c.config.board_name));   // 15 board name
  f.add(blank(c.config.sysop_name) ? "SYSOP" : utf8(c.config.sysop_name));  // 16 sysop alias
  f.add(number_in(c.security_level, -2147483648.0, 2147483647.0, "0"));    // 17 access level, a whole number
  f.add(number_in(c.node, 0, 2147483647.0, "0"));                     // 18 node
  f.add("Y");                                                         // 19 show local display
  return Output::text(f.bytes());
}

}  // namespace zr
