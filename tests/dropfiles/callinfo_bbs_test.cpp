#include "dropfiles/callinfo_bbs.hpp"

#include <gtest/gtest.h>

#include "writer/writer.hpp"
#include "dropfiles/expected_lines.hpp"

namespace zr {
namespace {

using test::expect_file;
using test::lines_for;

const std::vector<std::string> kWc2Remote = {
    "JOHN Q PUBLIC",      // 1 caller name
    "0",                  // 2 rate code of 2400
    "SPRINGFIELD, IL",    // 3 calling from
    "30",                 // 4 security level
    "55",                 // 5 minutes left
    "COLOR",              // 6 colour word
    "SECRET",             // 7 password
    "3",                  // 8 user record number
    "5",                  // 9 minutes used
    "20:17",              // 10 time on
    "20:15 12/22/26",     // 11 logon time and date of this call
    "Z",                  // 12 protocol
    "4",                  // 13 files downloaded today
    "20",                 // 14 daily file limit
    "1024",               // 15 kilobytes downloaded today
    "2048",               // 16 daily kilobyte limit
    "217-555-0143 ",      // 17 phone
    "12/21/26 19:42",     // 18 last call date and time
    "NOVICE",             // 19 menu level
    "ALL",                // 20 access scope
    "12/01/26",           // 21 last new-files scan
    "121",                // 22 times on
    "23",                 // 23 page length
    "77",                 // 24 last message read
    "7",                  // 25 uploads
    "93",                 // 26 downloads
    "8  { Databits }",    // 27 data bits
    "REMOTE",             // 28 connection
    "COM2",               // 29 port
    "07/04/66",           // 30 birth date
    "2400",               // 31 connect rate, without the host field's padding
    "FALSE",              // 32
    "Normal Connection",  // 33
    "12/22/26 21:10",     // 34 end of call: 20:15 plus 55 minutes
    "1",                  // 35 node
    "0",                  // 36
};

std::vector<std::string> wc113_remote() {
  std::vector<std::string> l(kWc2Remote.begin(), kWc2Remote.begin() + 33);
  l[10] = "20:15";  // 11 logon time alone
  l[26] = "8";      // 27 data bits alone
  return l;
}

std::vector<std::string> gen_remote() {
  std::vector<std::string> l = wc113_remote();
  l.resize(28);
  l[4] = "60";                 // 5 minutes allowed
  l[11] = "A";                 // 12 protocol, fixed
  l[12] = "0";                 // 13
  l[13] = "0";                 // 14
  l[14] = "0";                 // 15
  l[15] = "0";                 // 16
  l[17] = "12/22/26 20:17";    // 18 last-call stamp as held
  l[18] = "EXPERT";            // 19
  l[19] = "N";                 // 20
  l[20] = "00/00/00";          // 21
  l[22] = "24";                // 23 page length, fixed
  l[23] = "0";                 // 24
  l[24] = "0";                 // 25
  l[25] = "0";                 // 26
  l[26] = "8";                 // 27 data bits, fixed
  return l;
}

// The local caller: rate 0, no graphics, port COM0.
std::vector<std::string> local_of(std::vector<std::string> l, const char* local_code) {
  l[1] = local_code;  // 2 rate code of a local caller
  l[5] = "MONO";      // 6 colour word
  l[27] = "LOCAL";    // 28 connection
  if (l.size() > 28) {
    l[28] = "COM0";   // 29 port
    l[30] = "0";      // 31 rate
  }
  return l;
}

TEST(CallinfoBbs, Wc2RemoteAndLocal) {
  CallerRecord r = test::marked_caller();
  expect_file(test::build_for("CALLINFO.BBS(WC2)", r), kWc2Remote);
  CallerRecord l = test::marked_local_caller();
  expect_file(test::build_for("CALLINFO.BBS(WC2)", l), local_of(kWc2Remote, "5"));
}

TEST(CallinfoBbs, Wc113RemoteAndLocal) {
  CallerRecord r = test::marked_caller();
  expect_file(test::build_for("CALLINFO.BBS(WC113)", r), wc113_remote());
  CallerRecord l = test::marked_local_caller();
  expect_file(test::build_for("CALLINFO.BBS(WC113)", l), local_of(wc113_remote(), "0"));
}

TEST(CallinfoBbs, GenRemoteAndLocal) {
  CallerRecord r = test::marked_caller();
  expect_file(test::build_for("CALLINFO.BBS(GEN)", r), gen_remote());
  CallerRecord l = test::marked_local_caller();
  expect_file(test::build_for("CALLINFO.BBS(GEN)", l), local_of(gen_remote(), "0"));
}

TEST(CallinfoBbs, GenIgnoresTheSevenBitLine) {
  CallerRecord c = test::marked_caller();
  c.graphics = YesNo::no;
  c.data_bits = "7";
  c.parity = "E";
  EXPECT_EQ(lines_for("CALLINFO.BBS(GEN)", c)[26], "8");
  EXPECT_EQ(lines_for("CALLINFO.BBS(WC113)", c)[26], "7");
  EXPECT_EQ(lines_for("CALLINFO.BBS(WC2)", c)[26], "7  { Databits }");
  EXPECT_EQ(lines_for("CALLINFO.BBS(WC2)", c)[5], "MONO");
}

TEST(CallinfoBbs, RateCodes) {
  struct Case {
    const char* rate;
    const char* wc2;
    const char* other;  // WC113 and GEN
  } cases[] = {
      {"0", "5", "0"},       {"300", "1", "1"},     {"1200", "2", "2"},   {"2400", "0", "0"},
      {"2400 ", "0", "0"},   // the host's five-character field
      {"1200 ", "2", "2"},   {"9600", "3", "3"},    {"9600 ", "3", "3"},  {"19200", "4", "4"},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(callinfo_rate_code(k.rate, CallinfoLayout::wc2), k.wc2) << '"' << k.rate << '"';
    EXPECT_EQ(callinfo_rate_code(k.rate, CallinfoLayout::wc113), k.other) << '"' << k.rate << '"';
    EXPECT_EQ(callinfo_rate_code(k.rate, CallinfoLayout::gen), k.other) << '"' << k.rate << '"';
  }
}

TEST(CallinfoBbs, UndefinedRateStopsEveryLayout) {
  for (const char* rate : {"14400", "38400", "KB", "", " 2400", "2400X", "24000"}) {
    CallerRecord c = test::marked_caller();
    c.baud_rate = rate;
    EXPECT_THROW(test::build_for("CALLINFO.BBS(WC2)", c), UndefinedBaudRate) << '"' << rate << '"';
    EXPECT_THROW(test::build_for("CALLINFO.BBS(WC113)", c), UndefinedBaudRate) << '"' << rate << '"';
    EXPECT_THROW(test::build_for("CALLINFO.BBS(GEN)", c), UndefinedBaudRate) << '"' << rate << '"';
  }
}

TEST(CallinfoBbs, WriterTableRows) {
  struct Case {
    const char* kind;
    const char* section;
  } cases[] = {{"CALLINFO.BBS(WC2)", "CALLINFO.BBS(WC2.0)"},
               {"CALLINFO.BBS(WC113)", "CALLINFO.BBS(WC1.13)"},
               {"CALLINFO.BBS(GEN)", "CALLINFO.BBS(GEN)"}};
  CallerRecord c = test::marked_caller();
  for (const auto& k : cases) {
    const FileKind* w = find_kind(k.kind);
    ASSERT_NE(w, nullptr) << k.kind;
    EXPECT_EQ(w->section, k.section);
    EXPECT_EQ(file_name(*w, c), "CALLINFO.BBS");
    EXPECT_EQ(w->shown, Shown::always);
  }
}

TEST(EndOfCallStamp, CalendarArithmetic) {
  struct Case {
    DateTime today;
    const char* logon;
    std::int16_t minutes;
    const char* stamp;
  } cases[] = {
      // the day of the call
      {{1993, 6, 15}, "10:50", 100, "06/15/93 12:30"},
      {{2026, 12, 22}, "20:17", 0, "12/22/26 20:17"},
      {{2026, 12, 22}, "10:00", -30, "12/22/26 09:30"},
      // past midnight: month end, year end, leap day
      {{1993, 12, 31}, "23:30", 45, "01/01/94 00:15"},
      {{2026, 12, 22}, "23:59", 1, "12/23/26 00:00"},
      {{2026, 1, 31}, "23:59", 1, "02/01/26 00:00"},
      {{1992, 2, 28}, "22:00", 180, "02/29/92 01:00"},
      {{1993, 2, 28}, "22:00", 180, "03/01/93 01:00"},
      {{2000, 2, 28}, "22:00", 180, "02/29/00 01:00"},
      {{1900, 2, 28}, "22:00", 180, "03/01/00 01:00"},
      {{2026, 12, 22}, "00:00", 1440, "12/23/26 00:00"},
      // back across midnight
      {{1994, 1, 1}, "00:10", -15, "12/31/93 23:55"},
      {{1992, 3, 1}, "00:00", -1, "02/29/92 23:59"},
      // more than a day ahead or behind
      {{1993, 12, 31}, "23:30", 2880, "01/02/94 23:30"},
      {{2026, 12, 22}, "20:17", 32767, "01/14/27 14:24"},
      {{2026, 12, 22}, "20:17", -32768, "11/30/26 02:09"},
  };
  for (const auto& k : cases) {
    CallerRecord c = default_caller(k.today);
    c.logon_time = k.logon;
    c.time_left = k.minutes;
    EXPECT_EQ(end_of_call_stamp(c, k.today), k.stamp) << k.logon << " + " << k.minutes;
  }
}

TEST(EndOfCallStamp, IsLine34OfTheWc2Layout) {
  CallerRecord c = default_caller({1993, 12, 31, 23, 30, 0});
  c.time_left = 45;
  auto lines = lines_for("CALLINFO.BBS(WC2)", c, {1993, 12, 31, 23, 30, 0});
  EXPECT_EQ(lines[10], "23:30 12/31/93");
  EXPECT_EQ(lines[33], "01/01/94 00:15");
}

}  // namespace
}  // namespace zr
