// USERS in the 14.x layout, the one the reader takes in: 400-byte records.
#include "host/host_writers.hpp"
#include "host/users.hpp"
#include "platform/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// MM/DD/YY split at its two slashes and joined as year, month, day; a date
// without two slashes cannot be split (error 5).
std::string date_yymmdd(const std::string& d) {
  const auto first = d.find('/');
  const auto second = first == std::string::npos ? first : d.find('/', first + 1);
  if (second == std::string::npos) throw Failure(err::invalid_argument);
  return d.substr(second + 1) + d.substr(0, first) + d.substr(first + 1, second - first - 1);
}

}  // namespace

Output build_users14(const WriterInput& in) {
  namespace f = users14;
  const CallerRecord& c = in.caller;
  const std::string yymmdd = date_yymmdd(c.last_call_date);
  const std::uint8_t level = byte_or_invalid(capped_level(c));

  Record r(f::kLength);
  r.put_text(f::name, c.full_name);                                        // 0 caller's name
  r.put_text(f::city, c.city);                                             // 25 city
  r.put_text(f::password, c.password);                                     // 49 password
  r.put_text(f::data_phone, c.data_phone);                                 // 61 business (data) phone
  r.put_text(f::home_phone, c.home_phone);                                 // 74 home (voice) phone
  r.put_text(f::last_call_date, yymmdd);                                   // 87 last call YYMMDD
  r.put_text(f::last_call_time, c.last_call_time);                         // 93 last call HH:MM
  r.put_text(f::expert_mode, "N");                                         // 98 expert mode off
  r.put_text(f::protocol, "Z");                                            // 99 protocol letter
  r.put_text(f::packed_flags, " ");                                        // 100 a blank
  r.put_text(f::last_dir_scan, yymmdd);                                    // 101 last scan YYMMDD
  r.put_byte(f::security_level, level);                                    // 107 security level, at most 255
  r.put_int16(f::times_on, int16_or_overflow(numeric_value(c.times_on)));  // 108 number of calls
  r.put_byte(f::page_length, byte_or_invalid(numeric_value(c.page_length)));  // 110 page length
  r.put_int16(f::uploads, c.upload_count);                                 // 111 uploads
  r.put_int16(f::downloads, c.download_count);                             // 113 downloads
  r.put_real(f::bytes_down_today, c.daily_file_limit);                     // 115 IEEE double, daily file limit
  r.put_text(f::comment1, "");                                             // 123 thirty blanks
  r.put_text(f::comment2, "");                                             // 153 thirty blanks
  r.put_int16(f::elapsed_on, 0);                                           // 183 integer 0
  r.put_text(f::expiry_date, yymmdd);                                      // 185 expiry YYMMDD
  r.put_byte(f::expired_security, level);                                  // 191 security level, at most 255
  r.put_byte(f::last_conference, 1);                                       // 192 byte 1
  r.put_text(f::conferences, "");                                          // 193 five blanks
  r.put_text(f::expired_conferences, "");                                  // 198 five blanks
  r.put_text(f::scan_conferences, "");                                     // 203 five blanks
  r.put_real(f::total_bytes_down, 0.0);                                    // 208 IEEE double 0.0
  r.put_real(f::total_bytes_up, 0.0);                                      // 216 IEEE double 0.0
  r.put_text(f::delete_flag, "N");                                         // 224 "N"
  r.put_real(f::last_read_main, c.last_message_read);                      // 225 IEEE single, last message read
  r.put_raw(f::last_read_more, std::string(4, '\0') + std::string(152, ' '));  // 229 single 0.0, 152 blanks
  r.put_text(f::reserved, "");                                             // 385 fifteen blanks
  return Output::record(users_offset(c, f::kLength), r.bytes());
}

}  // namespace zr
