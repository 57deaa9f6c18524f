// BBSINFO.OO, the 4-line drop file.
#include "dropfiles/bbsinfo_oo.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_bbsinfo_oo(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  TextLines f;
  f.add(upper_ascii(c.full_name));  // 1 caller name in capitals
  f.add(c.port_digit);              // 2 port, "0" for a local caller
  f.add(c.baud_rate);               // 3 connect rate
  f.add(number_text(c.time_left));  // 4 minutes left
  return Output::text(f.bytes());
}

}  // namespace zr
