// OPENDOOR.SYS, the 8-line drop file.
#include "dropfiles/opendoor_sys.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_opendoor_sys(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  // "LOCAL", or port, rate, parity, data bits and stop bits: COM2:19200,N,8,1
  const std::string connection = c.baud_rate == "0"
                                     ? std::string("LOCAL")
                                     : c.comm_port + ":" + c.baud_rate + "," + c.parity + "," + c.data_bits +
                                           "," + c.stop_bits;

  TextLines f;
  f.add(c.config.board_name);        // 1 board name
  f.add(c.config.sysop_first_name);  // 2 sysop first name
  f.add(c.config.sysop_last_name);   // 3 sysop last name
  f.add(connection);                 // 4 connection
  f.add(c.first_name);               // 5 caller first name
  f.add(c.last_name);                // 6 caller last name
  f.add(number_text(c.time_left));   // 7 minutes left
  f.add("OFF");                      // 8 fixed
  return Output::text(f.bytes());
}

}  // namespace zr
