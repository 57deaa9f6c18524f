// INFO.BBS, the 10-line drop file.
#include "dropfiles/info_bbs.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_info_bbs(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const bool local = c.call_mode == "LOCAL";
  const std::string rate_text = local ? "19200" : c.baud_rate;
  const std::string local_word = local ? "TRUE" : "FALSE";
  const std::string graphics_word = c.graphics == "Y" ? "TRUE" : "FALSE";

  TextLines f;
  f.add(c.full_name);                         // 1 caller name
  f.add(rate_text);                           // 2 connect rate, "19200" for a local caller
  f.add("");                                  // 3 empty
  f.add("128");                               // 4 fixed
  f.add(local_word);                          // 5 local, "TRUE" or "FALSE"
  f.add(graphics_word);                       // 6 graphics, "TRUE" or "FALSE"
  f.add(number_text(c.record_number));        // 7 user record number
  f.add(printed_integer(c.time_left));        // 8 minutes left, sign position and trailing blank
  f.add(graphics_word);                       // 9 graphics again
  f.add(c.parity);                            // 10 parity letter
  return Output::text(f.bytes());
}

}  // namespace zr
