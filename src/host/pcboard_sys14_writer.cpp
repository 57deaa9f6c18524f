// PCBOARD.SYS in the 14.x layout, the one the reader takes in.
#include "host/host_writers.hpp"
#include "host/pcboard_sys.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_pcboard_sys14(const WriterInput& in) {
  namespace f = pcboard_sys14;
  const CallerRecord& c = in.caller;  // is_sysop stays as it is for a later doorway file

  Record r(f::kLength);
  r.put_flag(f::screen_display, c.screen_display == "Y");         // 0 screen display
  r.put_flag(f::printer, c.printer == "Y");                       // 2 printer
  r.put_flag(f::page_bell, c.page_bell == "Y");                   // 4 page bell
  r.put_flag(f::caller_alarm, c.caller_alarm == "Y");             // 6 caller alarm
  r.put_text(f::sysop_flag, " ");                                 // 8 a blank
  r.put_flag(f::error_corrected, false);                          // 9 " 0"
  r.put_text(f::graphics, c.graphics == "Y" ? "Y" : "N");         // 11 graphics letter
  r.put_text(f::chat_status, "U");                                // 12 "U"
  r.put_text(f::port_speed, c.baud_rate);                         // 13 rate, "0" for a local call
  r.put_text(f::connect_speed, speed_text(c));                    // 18 rate or "Local"
  r.put_int16(f::record_number, c.record_number);                 // 23 user record number
  r.put_text(f::first_name, c.first_name);                        // 25 first name
  r.put_text(f::password, c.password);                            // 40 password
  r.put_int16(f::logon_minutes, int16_or_overflow(logon_minutes(c)));  // 52 logon, minutes after midnight
  r.put_int16(f::time_used, c.time_used);                         // 54 time used, as held (not negated)
  r.put_text(f::logon_time, c.logon_time);                        // 56 logon time HH:MM
  r.put_int16(f::minutes_allowed, c.time_allowed);                // 61 minutes allowed
  r.put_int16(f::download_k, c.download_k_limit);                 // 63 download limit, kilobytes
  r.put_byte(f::conference, 1);                                   // 65 conference byte 1
  r.put_text(f::conferences_joined, "");                          // 66 five blanks
  r.put_text(f::conferences_scanned, "");                         // 71 five blanks
  r.put_int16(f::added_minutes, c.added_minutes);                 // 76 added minutes
  r.put_int16(f::credit_minutes, c.credit_minutes);               // 78 credit minutes
  r.put_text(f::language, "");                                    // 80 four blanks
  r.put_text(f::full_name, c.full_name);                          // 84 full name
  r.put_int16(f::minutes_left, c.time_left);                      // 109 minutes left
  r.put_byte(f::node, byte_or_invalid(numeric_value(c.node)));    // 111 node number as a byte
  r.put_text(f::event_time, "00:00");                             // 112 event time
  r.put_text(f::event_active, "");                                // 117 two blanks
  r.put_text(f::slide_event, "");                                 // 119 two blanks
  r.put_real(f::memorized_message, 250.0);                        // 121 IEEE single 250.0
  r.put_text(f::port_digit, c.port_digit);                        // 125 port digit
  r.put_text(f::reserved, "");                                    // 126 two blanks
  return Output::record(0, r.bytes());
}

}  // namespace zr
