#include "textio/calendar.hpp"

namespace zr {

// The classic conversion to a day number and back, in 32-bit integers with
// truncating division; every value stays positive for any date of our era.
std::int32_t day_number(CalendarDate date) {
  std::int32_t year = date.year;
  std::int32_t month = date.month;
  if (month > 2) {
    month -= 3;
  } else {
    month += 9;
    year -= 1;
  }
  const std::int32_t c = year / 100;
  const std::int32_t ya = year - 100 * c;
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
  out.month = k < 11 ? k + 2 : k - 10;
  out.day = d;
  out.year = y + k / 11;
  return out;
}

CalendarDate add_days(CalendarDate date, std::int32_t days) {
  return date_of_day_number(day_number(date) + days);
}

}  // namespace zr
