// USERINFO.TXT, the 5-line drop file.
#include "dropfiles/userinfo_txt.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_userinfo_txt(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const std::string port_word = c.port_digit == "0" ? std::string("LOCAL") : c.port_digit;

  TextLines f;
  f.add(upper_ascii(c.full_name));                      // 1 caller name in capitals
  f.add(c.baud_rate);                                   // 2 connect rate
  f.add(c.data_bits);                                   // 3 data bits
  f.add(number_text(std::int32_t{c.time_left} * 60));   // 4 seconds left, in 32 bits
  f.add(port_word);                                     // 5 port, "LOCAL" for port 0
  return Output::text(f.bytes());
}

}  // namespace zr
