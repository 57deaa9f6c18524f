// CALLINFO.BBS, the three layouts, with their rate codes and end-of-call stamp.
#include "dropfiles/callinfo_bbs.hpp"

#include <cstdint>

#include "textio/calendar.hpp"
#include "dropfiles/text_format.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// Rates and codes are kept as text, because they are compared with and written to text lines. WC2
// needs its own column: it tells a local caller ("5") from 2400 ("0"), where the other layouts
// give both "0".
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

// Division rounded down rather than towards zero, as C++ rounds. For -10 and 1440 the plain
// quotient is 0 with remainder -10; the signs differ, so the result is -1, the day before. The
// divisor must not be 0.
std::int32_t floor_div(std::int32_t a, std::int32_t b) {
  std::int32_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

using C = CallerRecord;
using L = LineForm;

using G = CallerRecord::Given;

// The layout is a template argument so that each instance is a plain function of the writer input,
// which a constexpr row can hold. A rate without a code ends in the exception of
// callinfo_rate_code.
template <CallinfoLayout Layout>
std::string rate_code(const WriterInput& in) {
  return callinfo_rate_code(in.caller.baud_rate, Layout);
}

// The rate a code stands for; WC113 and GEN give 2400 and a local caller
// the same code, which line 28 tells apart, and the rate of line 31 wins
// where the layout has one.
template <CallinfoLayout Layout>
bool read_rate_code(std::string_view v, ReadState& s) {
  // Table order matters here: in the WC113 and GEN column the code "0" meets the local row before
  // the 2400 row.
  for (const RateCode& row : kRateCodes) {
    if ((Layout == CallinfoLayout::wc2 ? row.wc2 : row.other) == v) {
      // The local row found for "0" in WC113 and GEN is therefore turned into "2400". WC2 needs no
      // such step: its "5" gives "0" and its "0" gives "2400".
      s.caller.baud_rate = std::string(Layout != CallinfoLayout::wc2 && row.rate == "0" ? "2400" : row.rate);
      return true;
    }
  }
  // An unknown code leaves the rate in the record as it was.
  return false;
}

bool read_colour(std::string_view v, ReadState& s) { return parse_graphics_word(v, "COLOR", "MONO", s.caller); }

// "HH:MM MM/DD/YY": the time of this call, and its date, which is the run's.
bool read_logon_and_date(std::string_view v, ReadState& s) {
  // Receives the date only so that its form can be checked; it is then dropped, and the record's
  // call date is not touched.
  std::string date;
  // The length is tested first, so that v[5] and both substr calls stay inside the text: 5
  // characters of time, a blank, 8 of date.
  if (v.size() != 14 || v[5] != ' ' || !parse_date(v.substr(6), date)) return false;
  return parse_time(v.substr(0, 5), s.caller.logon_time);
}

// "MM/DD/YY HH:MM", the last call.
bool read_last_call(std::string_view v, ReadState& s) {
  CallerRecord& c = s.caller;
  if (v.size() != 14 || v[8] != ' ' || !parse_date(v.substr(0, 8), c.last_call_date) ||
      !parse_time(v.substr(9), c.last_call_time)) {
    return false;
  }
  c.given.last_call = true;
  return true;
}

std::string last_call(const WriterInput& in) { return in.caller.last_call_date + " " + in.caller.last_call_time; }

// The data bits, "8  { Databits }" as WC2 writes them.
constexpr std::string_view kDataBitsNote = "  { Databits }";

bool read_data_bits(std::string_view v, ReadState& s) {
  // The comparison is strict: a line holding the note and no digit is not shortened, and the check
  // below refuses it. "8  { Databits }" loses its last 14 characters and leaves "8"; a plain "8"
  // passes unchanged, so one reader serves all three layouts.
  if (v.size() > kDataBitsNote.size() && v.substr(v.size() - kDataBitsNote.size()) == kDataBitsNote) {
    v.remove_suffix(kDataBitsNote.size());
  }
  const std::string bits = trim_blanks(v);
  if (bits != "7" && bits != "8") return false;
  s.caller.data_bits = bits;
  // With this mark GEN writes the value read instead of its constant "8".
  s.caller.given.data_bits = true;
  return true;
}

std::string data_bits(const WriterInput& in) { return in.caller.data_bits; }

// Case does not matter on reading, as the text is put in capitals first.
bool read_mode(std::string_view v, ReadState& s) {
  const std::string mode = upper_ascii(v);
  const CallMode read = call_mode_of_text(mode);
  // The mode is turned back into text and compared, because call_mode_of_text yields a mode for
  // other words too; only a word that survives the round trip is accepted.
  if (mode != call_mode_text(read)) return false;  // neither LOCAL nor REMOTE
  // The result goes to the read state's local_call; the call mode in the caller record is not set
  // here.
  s.local_call = read == CallMode::local;
  return true;
}

// GEN's constants where a drop file gave the value, as the others write it.
template <bool G::*Mark, FormatLine Format>
std::optional<std::string> when_given(const WriterInput& in) {
  // An empty optional means "not given" and leaves the line to the constant or fallback named in
  // the row.
  if (!(in.caller.given.*Mark)) return std::nullopt;
  return Format(in);
}

// Does the work of when_given for a field that has a codec: the formatter is taken from the codec,
// so GEN writes a given value in the same form as the other layouts.
template <LineCodec (*Codec)(), bool G::*Mark>
std::optional<std::string> when_marked(const WriterInput& in) {
  if (!(in.caller.given.*Mark)) return std::nullopt;
  return Codec().format(in);
}

template <LineCodec (*Codec)(), bool G::*Mark>
constexpr LineCodec gen(std::string_view text) {
  constexpr LineCodec c = marked<Codec, Mark>();
  return given_or(text, c.form, when_marked<Codec, Mark>, c.parse);
}


// The lines all three layouts share, and the lines of each.
constexpr TextRow kName{1, "caller name",
                        both(L::text, [](const WriterInput& in) { return in.caller.full_name; },
                             [](std::string_view v, ReadState& s) {
                               // No name is refused here, not even a blank one.
                               set_caller_name(s.caller, v);
                               return true;
                             })};
constexpr TextRow kRateWc2{
    2, "connect-rate code",
    both(L::number, rate_code<CallinfoLayout::wc2>, read_rate_code<CallinfoLayout::wc2>, OnRead::partial)};
constexpr TextRow kRateWc113{
    2, "connect-rate code",
    both(L::number, rate_code<CallinfoLayout::wc113>, read_rate_code<CallinfoLayout::wc113>, OnRead::partial)};
constexpr TextRow kRateGen{
    2, "connect-rate code",
    both(L::number, rate_code<CallinfoLayout::gen>, read_rate_code<CallinfoLayout::gen>, OnRead::partial)};
constexpr TextRow kCity{3, "calling from", text_of<&C::city>()};
constexpr TextRow kSecurity{4, "security level", level_of()};
constexpr TextRow kMinutesLeft{5, "minutes left", number_of<&C::time_left>()};
// read, the minutes the board allowed are the caller's time
constexpr TextRow kMinutesAllowed{
    5, "minutes allowed",
    both(L::number, [](const WriterInput& in) { return number_text(in.caller.time_allowed); },
         [](std::string_view v, ReadState& s) {
           // Parsed into the allowed time first; if that fails, the time left keeps its value.
           if (!number_of<&C::time_allowed>().parse(v, s)) return false;
           s.caller.time_left = s.caller.time_allowed;
           return true;
         })};
// Any graphics value other than yes is written as MONO.
constexpr TextRow kColour{
    6, "COLOR or MONO",
    both(L::text, [](const WriterInput& in) { return std::string(in.caller.graphics == YesNo::yes ? "COLOR" : "MONO"); },
         read_colour)};
constexpr TextRow kPassword{7, "password", text_of<&C::password>()};
constexpr TextRow kRecord{8, "user record number", marked<number_of<&C::record_number>, &G::record_number>()};
constexpr TextRow kUsed{9, "minutes used", number_of<&C::time_used>()};
constexpr TextRow kTimeOn{10, "time on", time_of<&C::time_on>()};
constexpr TextRow kLogon{11, "time of this call", time_of<&C::logon_time>()};
constexpr TextRow kLogonAndDate{
    11, "time and date of this call",
    both(L::text, [](const WriterInput& in) { return in.caller.logon_time + " " + in.caller.call_date; },
         read_logon_and_date)};
constexpr TextRow kProtocol{12, "protocol", marked<text_of<&C::protocol_letter>, &G::protocol>()};
constexpr TextRow kFilesToday{
    13, "files downloaded today", marked<number_of<&C::download_files_today>, &G::daily_counts>()};
constexpr TextRow kFileLimit{14, "daily file limit", marked<number_of<&C::daily_file_limit>, &G::daily_counts>()};
constexpr TextRow kKToday{15, "kilobytes downloaded today", marked<number_of<&C::download_k_today>, &G::daily_counts>()};
constexpr TextRow kKLimit{16, "daily kilobyte limit", marked<number_of<&C::download_k_limit>, &G::daily_counts>()};
constexpr TextRow kPhone{17, "phone", text_of<&C::home_phone>()};
constexpr TextRow kLastCall{18, "last call, date and time", both(L::text, last_call, read_last_call)};
constexpr TextRow kMenu{19, "menu level", marked<text_of<&C::menu_level>, &G::menu_level>()};
constexpr TextRow kScope{20, "access scope", marked<text_of<&C::access_scope>, &G::access_scope>()};
constexpr TextRow kScan{21, "last new-files scan", marked<date_of<&C::last_scan_date>, &G::last_scan_date>()};
constexpr TextRow kTimesOn{22, "times on", number_text_of<&C::times_on>()};
constexpr TextRow kPageLength{23, "page length", marked<number_text_of<&C::page_length>, &G::page_length>()};
constexpr TextRow kLastMessage{
    24, "last message read", marked<number_of<&C::last_message_read>, &G::last_message_read>()};
// Uploads and downloads likewise share one mark, transfers.
constexpr TextRow kUploads{25, "uploads", marked<number_of<&C::upload_count>, &G::transfers>()};
constexpr TextRow kDownloads{26, "downloads", marked<number_of<&C::download_count>, &G::transfers>()};
constexpr TextRow kDataBits{27, "data bits", both(L::number, data_bits, read_data_bits)};
constexpr TextRow kMode{
    28, "LOCAL or REMOTE",
    both(L::text, [](const WriterInput& in) { return std::string(call_mode_text(in.caller.call_mode)); }, read_mode)};
constexpr TextRow kPort{
    29, "port, no colon",
    both(L::text, [](const WriterInput& in) { return in.caller.comm_port; },
         [](std::string_view v, ReadState& s) { return parse_port_name(v, s.caller); })};
constexpr TextRow kBirth{30, "birth date", marked<date_of<&C::birth_date>, &G::birth_date>()};
constexpr TextRow kRate{
    31, "connect rate",
    both(L::number, [](const WriterInput& in) { return in.caller.baud_rate; },
         [](std::string_view v, ReadState& s) { return parse_rate(v, s.caller); })};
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
     both(L::text, [](const WriterInput& in) { return in.caller.data_bits + std::string(kDataBitsNote); },
          read_data_bits)},
    kMode, kPort, kBirth, kRate, kFalse, kConnection, kEndOfCall,
    {35, "node", node_of()},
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
    {12, "protocol", gen<text_of<&C::protocol_letter>, &G::protocol>("A")},
    {13, "files downloaded today", gen<number_of<&C::download_files_today>, &G::daily_counts>("0")},
    {14, "daily file limit", gen<number_of<&C::daily_file_limit>, &G::daily_counts>("0")},
    {15, "kilobytes downloaded today", gen<number_of<&C::download_k_today>, &G::daily_counts>("0")},
    {16, "daily kilobyte limit", gen<number_of<&C::download_k_limit>, &G::daily_counts>("0")},
    kPhone,
    // today's date and the run's start for the host's caller
    {18, "last call, date and time",
     given_else(L::text, when_given<&G::last_call, last_call>,
                [](const WriterInput& in) { return in.caller.last_call_stamp; }, read_last_call)},
    {19, "menu level", gen<text_of<&C::menu_level>, &G::menu_level>("EXPERT")},
    {20, "access scope", gen<text_of<&C::access_scope>, &G::access_scope>("N")},
    {21, "last new-files scan", gen<date_of<&C::last_scan_date>, &G::last_scan_date>("00/00/00")},
    kTimesOn,
    {23, "page length", gen<number_text_of<&C::page_length>, &G::page_length>("24")},
    {24, "last message read", gen<number_of<&C::last_message_read>, &G::last_message_read>("0")},
    {25, "uploads", gen<number_of<&C::upload_count>, &G::transfers>("0")},
    {26, "downloads", gen<number_of<&C::download_count>, &G::transfers>("0")},
    {27, "data bits",
     given_or("8", L::number, when_given<&G::data_bits, data_bits>, read_data_bits)},
    kMode,
};

}  // namespace

const TextFormat* callinfo_layout(std::string_view bytes) {
  std::size_t count = 0;
  const std::vector<std::string> lines = split_lines(bytes, 27, true, &count);
  // The size test must come first, as a short file has no element 26.
  const bool note = lines.size() >= 27 && lines[26].ends_with(kDataBitsNote);
  if (note || count >= 34) return &kCallinfoWc2Format;
  return count >= 29 ? &kCallinfoWc113Format : &kCallinfoGenFormat;
}

// Trailing blanks do not count: "9600 " gives "3" in each layout. A local caller's "0" gives "5"
// in WC2 and "0" elsewhere.
std::string callinfo_rate_code(std::string_view baud_rate, CallinfoLayout layout) {
  const std::string rate = trim_right(baud_rate);
  for (const RateCode& row : kRateCodes) {
    if (row.rate == rate) return std::string(layout == CallinfoLayout::wc2 ? row.wc2 : row.other);
  }
  // No nearest rate is chosen: a rate outside the table, such as "14400", stops the writing of the
  // line.
  throw UndefinedBaudRate{};
}

// Logon time plus minutes left, carried over midnight. With a logon at 23:30 and 45 minutes left,
// end is 1410 + 45 = 1455, which is 1 day and 15 minutes: the next day at 00:15.
std::string end_of_call_stamp(const CallerRecord& c, const DateTime& today) {
  const std::int32_t end = minutes_of_hhmm(c.logon_time) + c.time_left;  // minutes after today's midnight
  // Rounding down keeps of_day between 0 and 1439 even for a negative end: -10 gives day -1 and
  // minute 1430, which is 23:50 the day before.
  const std::int32_t days = floor_div(end, 24 * 60);
  const std::int32_t of_day = end - days * 24 * 60;

  std::string date = c.call_date;
  // On the same day the call date is used as the record has it. Otherwise the days are counted
  // from the today argument, so both must mean the same day.
  if (days != 0) {
    const CalendarDate d = add_days({today.year, today.month, today.day}, days);
    date = mmddyy(DateTime{d.year, d.month, d.day, 0, 0, 0});
  }
  // The date in this DateTime is only filler; the hour and minute come from of_day.
  return date + " " + hhmm(DateTime{1980, 1, 1, of_day / 60, of_day % 60, 0});
}

// Each number matches the last line of its row table and must change with it. callinfo_layout
// hands out the addresses of these three objects.
const TextFormat kCallinfoWc2Format{kWc2Rows, 36};
const TextFormat kCallinfoWc113Format{kWc113Rows, 33};
const TextFormat kCallinfoGenFormat{kGenRows, 28};


// Adds its remark without looking at the file, so it is meant for one already taken as GEN.
void callinfo_gen_remarks(const TextRead&, std::string_view, Remarks& remarks) {
  remarks.push_back({false, "28 lines, the GENESIS layout: a door that wants a WILDCAT! CALLINFO.BBS reads 33 or 36"});
}

}  // namespace zr
