/*
 * Converts between calendar dates, day numbers and seconds since 1970, with the day number as the
 * common middle step. Moving a date, splitting seconds into a moment and checking a parsed date
 * all go through the same pair of conversions, so those two must stay exact inverses.
 */
#include "textio/calendar.hpp"

#include "textio/text.hpp"

namespace zr {

// The classic conversion to a day number and back, in 32-bit integers with
// truncating division; every value stays positive for any date of our era.
std::int32_t day_number(CalendarDate date) {
  std::int32_t year = date.year;
  std::int32_t month = date.month;
  // The year is counted from March, which puts the leap day at its very end: March becomes month
  // 0, and January and February become months 10 and 11 of the year before.
  if (month > 2) {
    month -= 3;
  } else {
    month += 9;
    year -= 1;
  }
  const std::int32_t c = year / 100;
  const std::int32_t ya = year - 100 * c;
  // The terms count the days of whole centuries, of years, of months and of the month itself. For
  // 12/31/1993 they are 693960 + 33968 + 275 + 31, and with 1721119 that makes 2449353.
  return (146097 * c) / 4 + (1461 * ya) / 4 + (153 * month + 2) / 5 + date.day + 1721119;
}

CalendarDate date_of_day_number(std::int32_t number) {
  std::int32_t t = 4 * number - 6884477;  // 4 * (number - 1721119) - 1
  std::int32_t y = 100 * (t / 146097);
  std::int32_t d = (t % 146097) / 4;
  t = 4 * d + 3;
  y += t / 1461;
  d = (t % 1461) / 4 + 1;
  t = 5 * d - 3;
  const std::int32_t k = t / 153 + 1;
  d = (t % 153) / 5 + 1;
  CalendarDate out;
  // Here k counts months from March as 1, so 11 and 12 are January and February, which belong to
  // the next calendar year; k / 11 adds that year.
  out.month = k < 11 ? k + 2 : k - 10;
  out.day = d;
  out.year = y + k / 11;
  return out;
}

CalendarDate add_days(CalendarDate date, std::int32_t days) {
  return date_of_day_number(day_number(date) + days);
}

namespace {

constexpr std::int32_t kDayOf1970 = 2440588;  // the Julian day number of 01/01/1970
constexpr std::int64_t kDay = 86400;

std::int64_t seconds_of(CalendarDate date, int hour, int minute, int second) {
  // kDay is 64 bits wide, which makes the product 64-bit too; in 32 bits it would overflow after
  // 24855 days.
  return (day_number(date) - kDayOf1970) * kDay + hour * 3600 + minute * 60 + second;
}

}  // namespace

std::int64_t unix_seconds(const DateTime& t) {
  return seconds_of({t.year, t.month, t.day}, t.hour, t.minute, t.second) - t.utc_offset;
}

DateTime utc_date_time(std::int64_t seconds) {
  std::int64_t days = seconds / kDay;
  std::int64_t of_day = seconds % kDay;
  // Division truncates toward zero, so moments before 1970 need a step back: -1 gives day 0 and -1
  // seconds, corrected to day -1 and 86399, which is 23:59:59.
  if (of_day < 0) {
    of_day += kDay;
    --days;
  }
  const CalendarDate date = date_of_day_number(static_cast<std::int32_t>(days + kDayOf1970));
  const int s = static_cast<int>(of_day);
  return DateTime{date.year, date.month, date.day, s / 3600, s / 60 % 60, s % 60};
}

std::string iso_utc(std::int64_t seconds) {
  const DateTime t = utc_date_time(seconds);
  std::string year = std::to_string(t.year);
  if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + "-" + two_digits(t.month) + "-" + two_digits(t.day) + "T" + two_digits(t.hour) + ":" +
         two_digits(t.minute) + ":" + two_digits(t.second) + "Z";
}

std::optional<std::int64_t> parse_iso_utc(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != kShape.size()) return std::nullopt;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // In the shape 'd' stands for a digit and other characters for themselves; once it matches,
    // the fixed offsets below are valid.
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  const auto number = [&](std::size_t at, std::size_t length) {
    int n = 0;
    for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
  const int hour = number(11, 2);
  const int minute = number(14, 2);
  const int second = number(17, 2);
  if (date.month < 1 || date.month > 12 || date.day < 1 || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  // A day past the month's end (02/30) comes back as another date.
  const CalendarDate back = date_of_day_number(day_number(date));
  if (back.month != date.month || back.day != date.day) return std::nullopt;
  return seconds_of(date, hour, minute, second);
}

}  // namespace zr
