// SFDOORS.DAT, the 20-line drop file.
#include "dropfiles/sfdoors_dat.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_sfdoors_dat(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const std::string graphics_word = c.graphics == "N" ? "FALSE" : "TRUE";

  TextLines f;
  f.add("1");                                                // 1 user number
  f.add(c.full_name);                                        // 2 caller name
  f.add(c.password);                                         // 3 password
  f.add(c.first_name);                                       // 4 first name
  f.add(c.baud_rate);                                        // 5 connect rate
  f.add(c.port_digit);                                       // 6 port, "0" for a local caller
  f.add(number_text(c.time_left));                           // 7 minutes left
  f.add(number_text(minutes_of_hhmm(c.logon_time) * 60));  // 8 logon time, seconds after midnight
  f.add(in.settings.input_path);                             // 9 system directory
  f.add(graphics_word);                                      // 10 graphics, "FALSE" only for "N"
  f.add(c.security_level);                                   // 11 security level
  f.add(number_text(c.upload_count));                        // 12 uploads
  f.add(number_text(c.download_count));                      // 13 downloads
  f.add(number_text(c.time_allowed));                        // 14 minutes allowed, 0 unless forced
  f.add(number_text(std::int32_t{c.time_used} * 60));        // 15 seconds used, in 32 bits
  f.add(number_text(std::int32_t{c.added_minutes} * 60));    // 16 extra seconds, in 32 bits
  f.add("FALSE");                                            // 17 fixed
  f.add("FALSE");                                            // 18 fixed
  f.add("FALSE");                                            // 19 fixed
  f.add(c.baud_rate);                                        // 20 connect rate again
  return Output::text(f.bytes());
}

}  // namespace zr
