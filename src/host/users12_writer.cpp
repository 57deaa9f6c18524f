// USERS in the 12 layout: 256-byte records, dates as MM-DD-YY and YYDDMM.
#include "host/host_writers.hpp"
#include "host/users.hpp"
#include "platform/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// Characters from position `from` (counted from 1), as many as there are.
std::string mid(const std::string& text, std::size_t from, std::size_t count) {
  return from - 1 < text.size() ? text.substr(from - 1, count) : std::string();
}

std::string last_two(const std::string& text) { return text.size() > 2 ? text.substr(text.size() - 2) : text; }

// MM/DD/YY as MM-DD-YY.
std::string date_mm_dd_yy(const std::string& d) { return mid(d, 1, 2) + "-" + mid(d, 4, 2) + "-" + mid(d, 7, 2); }

// MM/DD/YY as YYDDMM: year, day, month.
std::string date_yyddmm(const std::string& d) { return last_two(d) + mid(d, 4, 2) + mid(d, 1, 2); }

}  // namespace

double capped_level(const CallerRecord& c) {
  const double level = numeric_value(c.security_level);
  return level > 255 ? 255 : level;
}

std::uint64_t users_offset(const CallerRecord& c, std::size_t record_length) {
  if (c.record_number < 1) throw Failure(err::bad_record_number);
  return static_cast<std::uint64_t>(c.record_number - 1) * record_length;
}

Output build_users12(const WriterInput& in) {
  namespace f = users12;
  const CallerRecord& c = in.caller;
  const std::string yyddmm = date_yyddmm(c.last_call_date);
  const std::int16_t level = int16_or_overflow(capped_level(c));

  Record r(f::kLength);
  r.put_text(f::name, c.full_name);                                        // 0 caller's name
  r.put_text(f::city, c.city);                                             // 25 city
  r.put_text(f::password, c.password);                                     // 49 password
  r.put_text(f::data_phone, c.data_phone);                                 // 61 business (data) phone
  r.put_text(f::home_phone, c.home_phone);                                 // 74 home (voice) phone
  r.put_text(f::last_call_date, date_mm_dd_yy(c.last_call_date));          // 87 last call MM-DD-YY
  r.put_text(f::last_call_time, "");                                       // 95 five blanks
  r.put_text(f::expert_mode, "N");                                         // 100 "N"
  r.put_text(f::protocol, "N");                                            // 101 "N"
  r.put_text(f::conferences, "000000000");                                 // 102 "000000000"
  r.put_text(f::last_conference, "0");                                     // 111 "0"
  r.put_text(f::delete_flag, "N");                                         // 112 "N"
  r.put_text(f::last_dir_scan, yyddmm);                                    // 113 date YYDDMM
  r.put_int16(f::security_level, level);                                   // 119 security level, at most 255
  r.put_int16(f::times_on, int16_or_overflow(numeric_value(c.times_on)));  // 121 number of calls
  r.put_int16(f::page_length, int16_or_overflow(numeric_value(c.page_length)));  // 123 page length
  r.put_raw(f::counters, "");                                              // 125 ten integers 0
  r.put_int16(f::uploads, c.upload_count);                                 // 145 uploads
  r.put_int16(f::downloads, c.download_count);                             // 147 downloads
  r.put_int16(f::time_used, c.time_used);                                  // 149 time used
  r.put_text(f::fixed_blank, "");                                          // 151 one blank
  r.put_text(f::expiry_date, yyddmm);                                      // 152 date YYDDMM
  r.put_int16(f::expired_security, level);                                 // 158 security level, at most 255
  r.put_text(f::expired_conferences, "100000000");                         // 160 "100000000"
  r.put_real(f::download_limit, 1000.0);                                   // 169 MBF double 1000.0
  r.put_text(f::comment1, "");                                             // 177 thirty blanks
  r.put_text(f::comment2, "");                                             // 207 thirty blanks
  r.put_text(f::reserved, "");                                             // 237 nineteen blanks
  return Output::record(users_offset(c, f::kLength), r.bytes());
}

}  // namespace zr
