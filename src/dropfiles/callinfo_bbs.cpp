// CALLINFO.BBS, the three layouts, with their rate codes and end-of-call stamp.
#include "dropfiles/callinfo_bbs.hpp"

#include <cstdint>

#include "doortypes/dispatch.hpp"
#include "textio/calendar.hpp"
#include "dropfiles/text_format.hpp"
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

using C = CallerRecord;
using L = LineForm;

template <CallinfoLayout Layout>
std::string rate_code(const WriterInput& in) {
  return callinfo_rate_code(in.caller.baud_rate, Layout);
}

// The lines all three layouts share, and the lines of each.
constexpr TextRow kName{1, "caller name", text_of<&C::full_name>()};
constexpr TextRow kRateWc2{2, "connect-rate code", written(L::number, rate_code<CallinfoLayout::wc2>)};
constexpr TextRow kRateWc113{2, "connect-rate code", written(L::number, rate_code<CallinfoLayout::wc113>)};
constexpr TextRow kRateGen{2, "connect-rate code", written(L::number, rate_code<CallinfoLayout::gen>)};
constexpr TextRow kCity{3, "calling from", text_of<&C::city>()};
constexpr TextRow kSecurity{4, "security level", level_of()};
constexpr TextRow kMinutesLeft{5, "minutes left", number_of<&C::time_left>()};
constexpr TextRow kMinutesAllowed{5, "minutes allowed", number_of<&C::time_allowed>()};
constexpr TextRow kColour{
    6, "COLOR or MONO",
    written(L::text, [](const WriterInput& in) { return std::string(in.caller.graphics == YesNo::yes ? "COLOR" : "MONO"); })};
constexpr TextRow kPassword{7, "password", text_of<&C::password>()};
constexpr TextRow kRecord{8, "user record number", number_of<&C::record_number>()};
constexpr TextRow kUsed{9, "minutes used", number_of<&C::time_used>()};
constexpr TextRow kTimeOn{10, "time on", time_of<&C::time_on>()};
constexpr TextRow kLogon{11, "time of this call", time_of<&C::logon_time>()};
constexpr TextRow kLogonAndDate{
    11, "time and date of this call",
    written(L::text, [](const WriterInput& in) { return in.caller.logon_time + " " + in.caller.call_date; })};
constexpr TextRow kProtocol{12, "protocol", text_of<&C::protocol_letter>()};
constexpr TextRow kFilesToday{13, "files downloaded today", number_of<&C::download_files_today>()};
constexpr TextRow kFileLimit{14, "daily file limit", number_of<&C::daily_file_limit>()};
constexpr TextRow kKToday{15, "kilobytes downloaded today", number_of<&C::download_k_today>()};
constexpr TextRow kKLimit{16, "daily kilobyte limit", number_of<&C::download_k_limit>()};
constexpr TextRow kPhone{17, "phone", text_of<&C::home_phone>()};
constexpr TextRow kLastCall{
    18, "last call, date and time",
    written(L::text, [](const WriterInput& in) { return in.caller.last_call_date + " " + in.caller.last_call_time; })};
constexpr TextRow kMenu{19, "menu level", text_of<&C::menu_level>()};
constexpr TextRow kScope{20, "access scope", text_of<&C::access_scope>()};
constexpr TextRow kScan{21, "last new-files scan", date_of<&C::last_scan_date>()};
constexpr TextRow kTimesOn{22, "times on", number_text_of<&C::times_on>()};
constexpr TextRow kPageLength{23, "page length", number_text_of<&C::page_length>()};
constexpr TextRow kLastMessage{24, "last message read", number_of<&C::last_message_read>()};
constexpr TextRow kUploads{25, "uploads", number_of<&C::upload_count>()};
constexpr TextRow kDownloads{26, "downloads", number_of<&C::download_count>()};
constexpr TextRow kDataBits{27, "data bits", number_text_of<&C::data_bits>()};
constexpr TextRow kMode{28, "LOCAL or REMOTE",
                        both(
                            LineForm::text,
                            [](const WriterInput& in) { return std::string(call_mode_text(in.caller.call_mode)); },
                            [](std::string_view v, ReadState& s) {
                              s.caller.call_mode = call_mode_of_text(v);
                              return true;
                            })};
constexpr TextRow kPort{29, "port, no colon", text_of<&C::comm_port>()};
constexpr TextRow kBirth{30, "birth date", date_of<&C::birth_date>()};
constexpr TextRow kRate{31, "connect rate", number_text_of<&C::baud_rate>()};
constexpr TextRow kFalse{32, "", fixed("FALSE")};
constexpr TextRow kConnection{33, "", fixed("Normal Connection")};

// Line 34: when the caller's time runs out.
constexpr TextRow kEndOfCall{
    34, "end of call, MM/DD/YY HH:MM",
    written(L::text, [](const WriterInput& in) { return end_of_call_stamp(in.caller, in.now); })};

constexpr TextRow kWc2Rows[] = {
    kName, kRateWc2, kCity, kSecurity, kMinutesLeft, kColour, kPassword, kRecord, kUsed, kTimeOn, kLogonAndDate,
    kProtocol, kFilesToday, kFileLimit, kKToday, kKLimit, kPhone, kLastCall, kMenu, kScope, kScan, kTimesOn,
    kPageLength, kLastMessage, kUploads, kDownloads,
    {27, "data bits",
     written(L::text, [](const WriterInput& in) { return in.caller.data_bits + "  { Databits }"; })},
    kMode, kPort, kBirth, kRate, kFalse, kConnection, kEndOfCall,
    {35, "node", number_text_of<&C::node>()},
    {36, "", fixed("0", L::number)},
};

constexpr TextRow kWc113Rows[] = {
    kName, kRateWc113, kCity, kSecurity, kMinutesLeft, kColour, kPassword, kRecord, kUsed, kTimeOn, kLogon,
    kProtocol, kFilesToday, kFileLimit, kKToday, kKLimit, kPhone, kLastCall, kMenu, kScope, kScan, kTimesOn,
    kPageLength, kLastMessage, kUploads, kDownloads, kDataBits, kMode, kPort, kBirth, kRate, kFalse, kConnection,
};

// GEN keeps constants where the others carry the caller's values.
constexpr TextRow kGenRows[] = {
    kName, kRateGen, kCity, kSecurity, kMinutesAllowed, kColour, kPassword, kRecord, kUsed, kTimeOn, kLogon,
    {12, "protocol", fixed("A")},
    {13, "files downloaded today", fixed("0", L::number)},
    {14, "daily file limit", fixed("0", L::number)},
    {15, "kilobytes downloaded today", fixed("0", L::number)},
    {16, "daily kilobyte limit", fixed("0", L::number)},
    kPhone,
    {18, "last call, date and time", text_of<&C::last_call_stamp>()},
    {19, "menu level", fixed("EXPERT")},
    {20, "access scope", fixed("N")},
    {21, "last new-files scan", fixed("00/00/00", L::date)},
    kTimesOn,
    {23, "page length", fixed("24", L::number)},
    {24, "last message read", fixed("0", L::number)},
    {25, "uploads", fixed("0", L::number)},
    {26, "downloads", fixed("0", L::number)},
    {27, "data bits", fixed("8", L::number)},
    kMode,
};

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

const TextFormat kCallinfoWc2Format{"CALLINFO.BBS(WC2)", kWc2Rows, 36};
const TextFormat kCallinfoWc113Format{"CALLINFO.BBS(WC113)", kWc113Rows, 33};
const TextFormat kCallinfoGenFormat{"CALLINFO.BBS(GEN)", kGenRows, 28};


}  // namespace zr
