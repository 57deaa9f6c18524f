#pragma once
// Gregorian dates through their Julian day numbers: a date moves by any
// number of days, across month ends, year ends and 29 February.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zr {

// A moment of the local clock.
struct DateTime {
  int year = 1980;  // four digits
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // The machine's time zone at that moment: seconds that local time is ahead
  // of UTC (-18000 at 5 hours west). Local time minus this is UTC.
  std::int32_t utc_offset = 0;
};

struct CalendarDate {
  int year = 1980;  // four digits
  int month = 1;
  int day = 1;
};

// The Julian day number of a date (12/31/1993 is day 2449353).
std::int32_t day_number(CalendarDate date);

// The date of a Julian day number.
CalendarDate date_of_day_number(std::int32_t number);

// The date `days` later (earlier when negative).
CalendarDate add_days(CalendarDate date, std::int32_t days);

// A moment as seconds since 1970-01-01 00:00:00 UTC: the local time of `t`
// less its offset from UTC.
std::int64_t unix_seconds(const DateTime& t);

// The moment `seconds` after 1970-01-01 00:00:00 UTC, in UTC (offset 0).
DateTime utc_date_time(std::int64_t seconds);

// A moment in UTC as "YYYY-MM-DDTHH:MM:SSZ".
std::string iso_utc(std::int64_t seconds);

// The moment of a "YYYY-MM-DDTHH:MM:SSZ" text: exactly that form, a real
// date, hours 00-23, minutes and seconds 00-59; anything else is none.
std::optional<std::int64_t> parse_iso_utc(std::string_view text);

}  // namespace zr
