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

// A moment of a machine in any time zone, as seconds since 1970 in UTC and
// back, and as the "Z" text.
TEST(Calendar, MomentsInUtc) {
  struct Case {
    DateTime local;
    std::int64_t seconds;
    const char* iso;
  } cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0, "1970-01-01T00:00:00Z"},
      {{2026, 12, 22, 20, 17, 5}, 1797970625, "2026-12-22T20:17:05Z"},
      {{2026, 12, 22, 15, 17, 5, -5 * 3600}, 1797970625, "2026-12-22T20:17:05Z"},  // five hours west
      {{2026, 12, 23, 1, 47, 5, 5 * 3600 + 1800}, 1797970625, "2026-12-22T20:17:05Z"},  // across midnight east
      {{2028, 2, 29, 23, 59, 59}, 1835481599, "2028-02-29T23:59:59Z"},
      {{2038, 1, 19, 3, 14, 8}, 2147483648LL, "2038-01-19T03:14:08Z"},  // past 32 bits
      {{1969, 12, 31, 23, 59, 59}, -1, "1969-12-31T23:59:59Z"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(unix_seconds(k.local), k.seconds) << k.iso;
    EXPECT_EQ(iso_utc(k.seconds), k.iso);
    EXPECT_EQ(parse_iso_utc(k.iso), k.seconds) << k.iso;
    const DateTime utc = utc_date_time(k.seconds);
    EXPECT_EQ(utc.utc_offset, 0);
    EXPECT_EQ(unix_seconds(utc), k.seconds) << k.iso;
  }
}

TEST(Calendar, OnlyTheExactUtcFormParses) {
  for (const char* text : {
           "2026-12-22T20:17:05",        // no "Z"
           "2026-12-22T20:17:05+00:00",  // the offset form
           "2026-12-22 20:17:05Z",       // a blank for the "T"
           "2026-12-22t20:17:05z",       // lower-case letters
           "2026-12-22T20:17:05.5Z",     // a fraction
           "2026-12-22T20:17Z",          // no seconds
           " 2026-12-22T20:17:05Z",      // a blank in front
           "2026-13-01T00:00:00Z",       // month 13
           "2026-02-29T00:00:00Z",       // no 29 February in 2026
           "2026-04-31T00:00:00Z",       // April has 30 days
           "2026-12-00T00:00:00Z",       // day 0
           "2026-12-22T24:00:00Z",       // hour 24
           "2026-12-22T20:60:00Z",       // minute 60
           "2026-12-22T20:17:60Z",       // a leap second
           "+026-12-22T20:17:05Z",       // a sign for a digit
           "",
       }) {
    EXPECT_EQ(parse_iso_utc(text), std::nullopt) << text;
  }
  EXPECT_EQ(parse_iso_utc("2028-02-29T12:00:00Z"), 1835438400);
}

}  // namespace
}  // namespace zr
