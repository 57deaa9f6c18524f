#include "textio/calendar.hpp"

#include <gtest/gtest.h>

namespace zr {
namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

TEST(Calendar, KnownDayNumbers) {
  EXPECT_EQ(day_number({1993, 12, 31}), 2449353);
  EXPECT_EQ(day_number({2000, 1, 1}), 2451545);
  EXPECT_EQ(day_number({1858, 11, 17}), 2400001);
}

// Every day from 1800 to 2200 is one day number after the day before, and
// turns back into itself.
TEST(Calendar, EveryDayFollowsTheDayBefore) {
  std::int32_t expected = day_number({1800, 1, 1});
  for (int y = 1800; y <= 2200; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= days_in(y, m); ++d) {
        ASSERT_EQ(day_number({y, m, d}), expected) << m << "/" << d << "/" << y;
        CalendarDate back = date_of_day_number(expected);
        ASSERT_EQ(back.year, y);
        ASSERT_EQ(back.month, m);
        ASSERT_EQ(back.day, d);
        ++expected;
      }
    }
  }
}

TEST(Calendar, AddDaysBothWays) {
  struct Case {
    CalendarDate from;
    int days;
    CalendarDate to;
  } cases[] = {
      {{1993, 12, 31}, 1, {1994, 1, 1}},  {{1992, 2, 28}, 1, {1992, 2, 29}}, {{1992, 3, 1}, -1, {1992, 2, 29}},
      {{1900, 2, 28}, 1, {1900, 3, 1}},   {{2026, 12, 22}, 23, {2027, 1, 14}}, {{2026, 12, 22}, -22, {2026, 11, 30}},
      {{2026, 12, 22}, 0, {2026, 12, 22}},
  };
  for (const auto& k : cases) {
    CalendarDate got = add_days(k.from, k.days);
    EXPECT_EQ(got.year, k.to.year);
    EXPECT_EQ(got.month, k.to.month);
    EXPECT_EQ(got.day, k.to.day);
  }
}

}  // namespace
}  // namespace zr
