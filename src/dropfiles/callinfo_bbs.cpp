// CALLINFO.BBS, the three layouts, with their rate codes and end-of-call stamp.
#include "dropfiles/callinfo_bbs.hpp"

#include <cstdint>

#include "doortypes/dispatch.hpp"
#include "textio/calendar.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

struct RateCode {
  std::string_view rate;
  std::string_view wc2;    // WC2 layout
  std::string_view other;  // WC113 and GEN layouts
};

// rate, WC2 code, WC113/GEN code
constexpr RateCode kRateCodes[] = {
    {"0", "5", "0"},  // local caller
    {"300", "1", "1"},
    {"1200", "2", "2"},
    {"2400", "0", "0"},
    {"9600", "3", "3"},
    {"19200", "4", "4"},
};

std::int32_t floor_div(std::int32_t a, std::int32_t b) {
  std::int32_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

Output build_callinfo(const WriterInput& in, CallinfoLayout layout) {
  const CallerRecord& c = in.caller;
  const bool wc2 = layout == CallinfoLayout::wc2;
  const bool gen = layout == CallinfoLayout::gen;
  const std::string stamp = wc2 ? end_of_call_stamp(c, in.now) : std::string();
  const std::string rate_code = callinfo_rate_code(c.baud_rate, layout);
  const std::string colour_word = c.graphics == "Y" ? "COLOR" : "MONO";

  TextLines f;
  f.add(c.full_name);                                               // 1 caller name
  f.add(rate_code);                                                 // 2 connect-rate code
  f.add(c.city);                                                    // 3 calling from
  f.add(c.security_level);                                          // 4 security level
  f.add(number_text(gen ? c.time_allowed : c.time_left));           // 5 minutes left; GEN: minutes allowed
  f.add(colour_word);                                               // 6 "COLOR" or "MONO"
  f.add(c.password);                                                // 7 password
  f.add(number_text(c.record_number));                              // 8 user record number
  f.add(number_text(c.time_used));                                  // 9 minutes used
  f.add(c.time_on);                                                 // 10 time on
  f.add(wc2 ? c.logon_time + " " + c.call_date : c.logon_time);     // 11 time of this call; WC2: and date
  f.add(gen ? "A" : c.protocol_letter);                             // 12 protocol
  f.add(gen ? "0" : number_text(c.download_files_today));           // 13 files downloaded today
  f.add(gen ? "0" : number_text(c.daily_file_limit));               // 14 daily file limit
  f.add(gen ? "0" : number_text(c.download_k_today));               // 15 kilobytes downloaded today
  f.add(gen ? "0" : number_text(c.download_k_limit));               // 16 daily kilobyte limit
  f.add(c.home_phone);                                              // 17 phone
  f.add(gen ? c.last_call_stamp : c.last_call_date + " " + c.last_call_time);  // 18 last call
  f.add(gen ? "EXPERT" : c.menu_level);                             // 19 menu level
  f.add(gen ? "N" : c.access_scope);                                // 20 access scope
  f.add(gen ? "00/00/00" : c.last_scan_date);                       // 21 last new-files scan
  f.add(c.times_on);                                                // 22 times on
  f.add(gen ? "24" : c.page_length);                                // 23 page length
  f.add(gen ? "0" : number_text(c.last_message_read));              // 24 last message read
  f.add(gen ? "0" : number_text(c.upload_count));                   // 25 uploads
  f.add(gen ? "0" : number_text(c.download_count));                 // 26 downloads
  f.add(gen ? "8" : wc2 ? c.data_bits + "  { Databits }" : c.data_bits);  // 27 data bits
  f.add(c.call_mode);                                               // 28 "LOCAL" or "REMOTE"
  if (gen) return Output::text(f.bytes());

  f.add(c.comm_port);                                               // 29 port, no colon
  f.add(c.birth_date);                                              // 30 birth date
  f.add(c.baud_rate);                                               // 31 connect rate
  f.add("FALSE");                                                   // 32
  f.add("Normal Connection");                                       // 33
  if (!wc2) return Output::text(f.bytes());

  f.add(stamp);                                                     // 34 end of call, MM/DD/YY HH:MM
  f.add(c.node);                                                    // 35 node
  f.add("0");                                                       // 36
  return Output::text(f.bytes());
}

}  // namespace

std::string callinfo_rate_code(std::string_view baud_rate, CallinfoLayout layout) {
  const std::string rate = trim_right(baud_rate);
  for (const RateCode& row : kRateCodes) {
    if (row.rate == rate) return std::string(layout == CallinfoLayout::wc2 ? row.wc2 : row.other);
  }
  throw UndefinedBaudRate{};
}

std::string end_of_call_stamp(const CallerRecord& c, const DateTime& today) {
  const std::int32_t end = minutes_of_hhmm(c.logon_time) + c.time_left;  // minutes after today's midnight
  const std::int32_t days = floor_div(end, 24 * 60);
  const std::int32_t of_day = end - days * 24 * 60;

  std::string date = c.call_date;
  if (days != 0) {
    const CalendarDate d = add_days({today.year, today.month, today.day}, days);
    date = mmddyy(DateTime{d.year, d.month, d.day, 0, 0, 0});
  }
  return date + " " + hhmm(DateTime{1980, 1, 1, of_day / 60, of_day % 60, 0});
}

Output build_callinfo_wc2(const WriterInput& in) { return build_callinfo(in, CallinfoLayout::wc2); }
Output build_callinfo_wc113(const WriterInput& in) { return build_callinfo(in, CallinfoLayout::wc113); }
Output build_callinfo_gen(const WriterInput& in) { return build_callinfo(in, CallinfoLayout::gen); }

}  // namespace zr
