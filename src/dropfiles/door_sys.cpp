// DOOR.SYS, the 52-line drop file.
#include "dropfiles/door_sys.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_door_sys(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const std::string graphics_code = c.graphics == "Y" ? "GR" : "NG";
  const std::string name_shown = c.is_sysop == "Y" ? "SYSOP" : c.full_name;

  TextLines f;
  f.add(c.comm_port + ":");                                 // 1 port name, "COM0:" local
  f.add(c.baud_rate);                                       // 2 connect rate
  f.add(c.parity);                                          // 3 parity letter
  f.add(c.node);                                            // 4 node number
  f.add(c.baud_rate);                                       // 5 connect rate again
  f.add(c.screen_display);                                  // 6 screen display
  f.add(c.printer);                                         // 7 printer toggle
  f.add(c.page_bell);                                       // 8 page bell
  f.add(c.caller_alarm);                                    // 9 caller alarm
  f.add(name_shown);                                        // 10 caller name, "SYSOP" for the sysop
  f.add(c.city);                                            // 11 calling from
  f.add(c.home_phone);                                      // 12 home phone
  f.add(c.data_phone);                                      // 13 data phone
  f.add(c.password);                                        // 14 password
  f.add(c.security_level);                                  // 15 security level
  f.add(c.times_on);                                        // 16 times on
  f.add(c.last_call_date);                                  // 17 last date on
  f.add(number_text(std::int32_t{c.time_left} * 60));       // 18 seconds left, in 32 bits
  f.add(number_text(c.time_left));                          // 19 minutes left
  f.add(graphics_code);                                     // 20 "GR" or "NG"
  f.add(c.page_length);                                     // 21 page length
  f.add("Y");                                               // 22 expert mode
  f.add("ABCDEFG");                                         // 23 conferences registered
  f.add("G");                                               // 24 conference exited from
  f.add("01/01/99");                                        // 25 expiration date
  f.add(number_text(c.record_number));                      // 26 user record number
  f.add("X");                                               // 27 default protocol
  f.add(number_text(c.upload_count));                       // 28 uploads
  f.add(number_text(c.download_count));                     // 29 downloads
  f.add(number_text(c.download_k_today));                   // 30 daily download kilobytes
  f.add(number_text(c.download_k_limit));                   // 31 daily download limit
  f.add(c.birth_date);                                      // 32 birth date
  f.add(in.output_path);                                    // 33 main directory
  f.add(in.output_path);                                    // 34 general directory
  f.add(c.config.sysop_name);                               // 35 sysop name
  f.add(" ");                                               // 36 alias
  f.add("00:00");                                           // 37 event time
  f.add("N");                                               // 38 error-correcting connection
  f.add("N");                                               // 39 ANSI in non-graphics mode
  f.add("Y");                                               // 40 record locking
  f.add("14");                                              // 41 default colour
  f.add(number_text(add16(c.credit_minutes, c.added_minutes)));  // 42 time credits, 16-bit sum
  f.add(c.last_scan_date);                                  // 43 last new-files scan
  f.add(c.call_time);                                       // 44 time of this call
  f.add(c.call_time);                                       // 45 time of last call
  f.add(number_text(c.daily_file_limit));                   // 46 maximum daily files
  f.add("0");                                               // 47 files downloaded today
  f.add(number_text(c.upload_k_total));                     // 48 kilobytes uploaded
  f.add(number_text(c.download_k_today));                   // 49 kilobytes downloaded
  f.add(" ");                                               // 50 user comment
  f.add("1");                                               // 51 doors opened
  f.add("1");                                               // 52 messages left
  return Output::text(f.bytes());
}

}  // namespace zr
