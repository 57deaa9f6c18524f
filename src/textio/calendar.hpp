#pragma once
// Gregorian dates through their Julian day numbers: a date moves by any
// number of days, across month ends, year ends and 29 February.
#include <cstdint>

namespace zr {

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

}  // namespace zr
