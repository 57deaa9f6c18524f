// CURRUSER.BBS, the 14-line drop file.
#include "dropfiles/curruser_bbs.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_curruser_bbs(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const std::string terminal = c.graphics == "Y" ? "ANSI" : "NONE";

  TextLines f;
  f.add(c.full_name);                          // 1 caller name
  f.add(c.security_level);                     // 2 security level
  f.add(number_text(c.record_number));         // 3 user record number
  f.add(c.home_phone);                         // 4 phone
  f.add("");                                   // 5
  f.add("");                                   // 6
  f.add(c.baud_rate);                          // 7 connect rate
  f.add(c.parity);                             // 8 parity
  f.add(c.data_bits);                          // 9 data bits
  f.add(c.stop_bits);                          // 10 stop bits
  f.add("CONNECT " + c.baud_rate);             // 11 connect message
  f.add("MENU.MNU");                           // 12 menu file
  f.add(printed_integer(c.time_left));         // 13 minutes left, " 45 "
  f.add(terminal);                             // 14 terminal, "ANSI" or "NONE"
  return Output::text(f.bytes());
}

}  // namespace zr
