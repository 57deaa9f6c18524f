// SFDOORS.DAT, the 20-line drop file.
#include "dropfiles/sfdoors_dat.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

// seconds in 32 bits
std::string seconds(std::int16_t minutes) { return number_text(std::int32_t{minutes} * 60); }

// The record number a drop file gave; "1" for the host's caller.
std::optional<std::string> user_number(const WriterInput& in) {
  // No value here makes line_of fall through to the codec's constant, as the row has no format
  // function.
  if (!in.caller.given.record_number) return std::nullopt;
  return number_text(in.caller.record_number);
}

// The range is checked before the narrowing cast, so a number outside it is refused and both the
// number and its mark stay as they were. The mark is what lets user_number write the number out
// again.
bool read_user_number(std::string_view v, ReadState& s) {
  long long n = 0;
  if (!parse_whole_in(v, kSigned16, n)) return false;
  s.caller.record_number = static_cast<std::int16_t>(n);
  s.caller.given.record_number = true;
  return true;
}

// Seconds after midnight: the time of this call, whole minutes.
bool read_logon(std::string_view v, ReadState& s) {
  long long n = 0;
  // 86399 is the last second accepted; 86400 is refused, and the hour therefore stays within 0 to
  // 23.
  if (!parse_whole(v, n) || n < 0 || n >= 24 * 3600) return false;
  // The date is mere filler, as only the clock counts. For 45296 the hour is 45296 / 3600 = 12 and
  // the minute 754 % 60 = 34; the odd 56 seconds are dropped.
  const DateTime t{1980, 1, 1, static_cast<int>(n / 3600), static_cast<int>(n / 60 % 60), 0};
  s.caller.logon_time = hhmm(t);
  s.caller.time_on = s.caller.logon_time;
  return true;
}

// A word other than these two is refused and leaves the graphics setting and its given mark as
// they were.
bool read_graphics(std::string_view v, ReadState& s) { return parse_graphics_word(v, "TRUE", "FALSE", s.caller); }

// Whole minutes of a seconds line, into a field of minutes.
template <std::int16_t CallerRecord::*F>
bool read_minutes(std::string_view v, ReadState& s) {
  // The range check comes first, so a number of seconds outside it is refused, not clamped. Within
  // it, 119 seconds give 1 minute.
  long long n = 0;
  if (!parse_whole_in(v, kSecondsOf16BitMinutes, n)) return false;
  s.caller.*F = minutes_of_seconds(n);
  return true;
}

constexpr TextRow kRows[] = {
    {1, "user number", given_or("1", L::number, user_number, read_user_number)},
    {2, "caller name",
     both(L::text, [](const WriterInput& in) { return in.caller.full_name; },
          [](std::string_view v, ReadState& s) {
            set_caller_name(s.caller, v);
            return true;
          })},
    {3, "password", text_of<&C::password>()},
    // line 2 gives it
    {4, "first name", written(L::text, [](const WriterInput& in) { return in.caller.first_name; })},
    {5, "connect rate, 0 local",
     both(L::number, [](const WriterInput& in) { return in.caller.baud_rate; },
          [](std::string_view v, ReadState& s) { return parse_rate(v, s.caller); })},
    {6, "port, 0 local",
     both(L::number, [](const WriterInput& in) { return in.caller.port_digit; },
          [](std::string_view v, ReadState& s) { return parse_port_number(v, s.caller); })},
    {7, "minutes left", number_of<&C::time_left>()},
    {8, "logon time, seconds after midnight",
     both(L::number, [](const WriterInput& in) { return number_text(minutes_of_hhmm(in.caller.logon_time) * 60); },
          read_logon)},
    // the input path, or the board's folder a drop file named
    {9, "system directory",
     given_else(L::text, given_text<&C::system_directory>, [](const WriterInput& in) { return input_folder_line(in); },
                take_text<&C::system_directory>)},
    // "FALSE" only for exactly "N"
    {10, "graphics, TRUE or FALSE",
     both(L::text, [](const WriterInput& in) { return std::string(in.caller.graphics == YesNo::no ? "FALSE" : "TRUE"); },
          read_graphics)},
    {11, "security level", level_of()},
    {12, "uploads", marked<number_of<&C::upload_count>, &CallerRecord::Given::transfers>()},
    {13, "downloads", marked<number_of<&C::download_count>, &CallerRecord::Given::transfers>()},
    {14, "minutes allowed, 0 unless forced", number_of<&C::time_allowed>()},
    {15, "seconds used",
     both(L::number, [](const WriterInput& in) { return seconds(in.caller.time_used); }, read_minutes<&C::time_used>)},
    {16, "extra seconds",
     both(L::number, [](const WriterInput& in) { return seconds(in.caller.added_minutes); },
          read_minutes<&C::added_minutes>)},
    {17, "", fixed("FALSE")},
    {18, "", fixed("FALSE")},
    {19, "", fixed("FALSE")},
    {20, "connect rate again", written(L::number, [](const WriterInput& in) { return in.caller.baud_rate; })},
};

}  // namespace

// The required count equals the last row, so a file of 19 lines fails in require_lines. That check
// works on the result of read_text, so by then the lines present have already been put into the
// state.
const TextFormat kSfdoorsDatFormat{kRows, 20};


}  // namespace zr
