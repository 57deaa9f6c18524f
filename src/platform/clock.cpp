/*
 * Turns the system time, in whole seconds, into local calendar fields.
 */
#include "platform/clock.hpp"

#include <ctime>

namespace zr {

DateTime SystemClock::now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm counts years from 1900 and months from 0, so March 1999 arrives as 99 and 2.
  return DateTime{local.tm_year + 1900,
                  local.tm_mon + 1,
                  local.tm_mday,
                  local.tm_hour,
                  local.tm_min,
                  local.tm_sec,
                  static_cast<std::int32_t>(local.tm_gmtoff)};
}

}  // namespace zr
