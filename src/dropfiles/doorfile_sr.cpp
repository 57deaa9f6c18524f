// DOORFILE.SR, the 7-line drop file.
#include "dropfiles/doorfile_sr.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_doorfile_sr(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const std::string name_shown = c.is_sysop == "Y" ? "SYSOP" : c.full_name;

  TextLines f;
  f.add(name_shown);                           // 1 caller name, "SYSOP" for the sysop
  f.add("-1");                                 // 2 graphics
  f.add("-1");                                 // 3 extended characters
  f.add(c.page_length);                        // 4 page length
  f.add(c.baud_rate);                          // 5 connect rate
  f.add(c.port_digit);                         // 6 port, "0" local
  f.add(number_text(c.time_left));             // 7 minutes left
  return Output::text(f.bytes());
}

}  // namespace zr
