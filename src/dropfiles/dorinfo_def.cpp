// DORINFOx.DEF, the 12-line drop file named after the node.
#include "dropfiles/dorinfo_def.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_dorinfo_def(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const ZrConfig& z = c.config;
  const std::string graphics_flag = c.graphics == "Y" ? "1" : "0";

  TextLines f;
  f.add(z.board_name);                         // 1 board name
  f.add(z.sysop_first_name);                   // 2 sysop first name
  f.add(z.sysop_last_name);                    // 3 sysop last name
  f.add(c.comm_port);                          // 4 port, no colon ("COM0" local)
  f.add(c.baud_rate + " BAUD," + c.parity + "," + c.data_bits + "," + c.stop_bits);  // 5 line settings
  f.add("0");                                  // 6 network flag
  f.add(c.first_name);                         // 7 caller first name
  f.add(c.last_name);                          // 8 caller last name
  f.add(c.city);                               // 9 calling from
  f.add(graphics_flag);                        // 10 graphics, "1" or "0"
  f.add(c.security_level);                     // 11 security level
  f.add(number_text(c.time_left));             // 12 minutes left
  return Output::text(f.bytes());
}

std::string dorinfo_node_mark(std::string_view node) {
  const bool number = !node.empty() && node.size() <= 9 && node.find_first_not_of("0123456789") == std::string_view::npos;
  if (!number) return std::string(node);
  const long value = std::stol(std::string(node));
  if (value >= 10 && value <= 35) return std::string(1, static_cast<char>('A' + (value - 10)));
  return std::to_string(value);
}

}  // namespace zr
