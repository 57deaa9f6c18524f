// PCBOARD.SYS in the 12.1 layout: 128 bytes, times as MBF seconds.
#include "host/host_writers.hpp"
#include "host/pcboard_sys.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// "-1" graphics and " 0" plain on an eight-bit line; "7E" on any other.
std::string graphics_code(const CallerRecord& c) {
  if (c.data_bits == "8" && c.graphics == "Y") return "-1";
  if (c.data_bits == "8" && c.graphics == "N") return " 0";
  return "7E";
}

}  // namespace

std::string speed_text(const CallerRecord& c) { return c.baud_rate == "0" ? "Local" : c.baud_rate; }

double logon_minutes(const CallerRecord& c) { return minutes_of_hhmm(c.logon_time); }

Output build_pcboard_sys12(const WriterInput& in) {
  namespace f = pcboard_sys12;
  const CallerRecord& c = in.caller;

  Record r(f::kLength);
  r.put_flag(f::screen_display, c.screen_display == "Y");        // 0 screen display
  r.put_flag(f::printer, c.printer == "Y");                      // 2 printer
  r.put_flag(f::page_bell, c.page_bell == "Y");                  // 4 page bell
  r.put_flag(f::caller_alarm, c.caller_alarm == "Y");            // 6 caller alarm
  r.put_text(f::sysop_flag, "");                                 // 8 two blanks
  r.put_text(f::connect_speed, speed_text(c));                   // 10 rate cut to 4: "Loca", "1440"
  r.put_text(f::full_name, c.full_name);                         // 14 full name
  r.put_text(f::first_name, c.first_name);                       // 41 first name
  r.put_text(f::graphics, graphics_code(c));                     // 56 graphics code
  r.put_text(f::password, c.password);                           // 58 password
  r.put_int16(f::record_number, c.record_number);                // 70 user record number
  r.put_real(f::logon_seconds, logon_minutes(c) * 60);           // 72 logon, seconds after midnight
  r.put_real(f::seconds_allowed, c.time_allowed * 60.0);         // 76 time allowed, seconds, no 16-bit wrap
  r.put_real(f::seconds_used, 0);                                // 80 zero
  r.put_text(f::logon_time, c.logon_time);                       // 84 logon time HH:MM
  r.put_int16(f::fixed_one, 1);                                  // 89 integer 1
  r.put_raw(f::fixed_words, int16_le(-1));                       // 91 integer -1, seven integers 0
  r.put_text(f::fixed_blanks, "");                               // 107 two blanks
  r.put_int16(f::added_minutes, c.added_minutes);                // 109 added minutes
  r.put_real(f::download_k, c.download_k_limit);                 // 111 download limit, MBF double
  r.put_int16(f::credit_minutes, c.credit_minutes);              // 119 credit minutes
  r.put_text(f::language, "");                                   // 121 four blanks
  r.put_flag(f::event_active, false);                            // 125 " 0"
  r.put_text(f::chat_status, "U");                               // 127 "U"
  return Output::record(0, r.bytes());
}

}  // namespace zr
