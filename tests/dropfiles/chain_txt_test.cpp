#include "dropfiles/chain_txt.hpp"

#include <gtest/gtest.h>

#include "dropfiles/expected_lines.hpp"

namespace zr {
namespace {

using test::expect_file;
using test::lines_for;

const std::vector<std::string> kRemote = {
    "1",                 // 1 user number
    "JOHN Q PUBLIC",     // 2 alias
    "JOHN Q PUBLIC",     // 3 full name
    " ",                 // 4 call sign
    "20",                // 5 age
    "M",                 // 6 sex
    "100.00",            // 7 gold
    "12/21/26",          // 8 last date on
    "80",                // 9 screen columns
    "24",                // 10 screen lines
    "30",                // 11 security level
    "0",                 // 12 sysop flag
    "0",                 // 13 co-sysop flag
    "1",                 // 14 graphics flag
    "1",                 // 15 remote flag
    "3300",              // 16 seconds left: 55 minutes
    "",                  // 17 general files directory
    "",                  // 18 data directory
    "SYSOP.LOG",         // 19 log file name
    "2400",              // 20 connect rate, no trailing blank
    "2",                 // 21 port
    "THE SAMPLE BOARD",  // 22 board name
    "SAM SYSOP",         // 23 sysop name
    "1",                 // 24
    "1",                 // 25
    "  ",                // 26
    "  ",                // 27
    "  ",                // 28
    "  ",                // 29
    "8N1",               // 30 line settings
};

TEST(ChainTxt, RemoteCallerLeavesTheRateAlone) {
  CallerRecord c = test::marked_caller();
  expect_file(test::build_for("CHAIN.TXT", c), kRemote);
  EXPECT_EQ(c.baud_rate, "2400");
}

TEST(ChainTxt, LocalCallerRateBecomesKB) {
  CallerRecord c = test::marked_local_caller();
  std::vector<std::string> expected = kRemote;
  expected[13] = "0";   // 14 no graphics
  expected[14] = "0";   // 15 local
  expected[19] = "KB";  // 20 rate of a local caller
  expected[20] = "0";   // 21 port 0
  expect_file(test::build_for("CHAIN.TXT", c), expected);
  EXPECT_EQ(c.baud_rate, "0");  // the writer leaves the record alone
  leave_chain_txt_rate(c);
  EXPECT_EQ(c.baud_rate, "KB");  // for every later writer of the run

  // A second CHAIN.TXT in the same run (the doorway file) still sees a local caller.
  expect_file(test::build_for("CHAIN.TXT", c), expected);
}

TEST(ChainTxt, SysopFlagKeepsTheName) {
  CallerRecord c = test::marked_caller();
  c.full_name = "SAM SYSOP";
  c.is_sysop = YesNo::yes;
  auto lines = lines_for("CHAIN.TXT", c);
  EXPECT_EQ(lines[11], "1");
  EXPECT_EQ(lines[1], "SAM SYSOP");
  EXPECT_EQ(lines[2], "SAM SYSOP");
}

TEST(ChainTxt, SecondsInThirtyTwoBits) {
  CallerRecord c = test::marked_caller();
  struct Case {
    std::int16_t minutes;
    const char* seconds;
  } cases[] = {{600, "36000"}, {-3, "-180"}, {0, "0"}, {32767, "1966020"}, {-32768, "-1966080"}};
  for (const auto& k : cases) {
    c.time_left = k.minutes;
    EXPECT_EQ(lines_for("CHAIN.TXT", c)[15], k.seconds) << k.minutes;
  }
}

TEST(ChainTxt, SevenBitLine) {
  CallerRecord c = test::marked_caller();
  c.graphics = YesNo::no;
  c.data_bits = "7";
  c.parity = "E";
  c.stop_bits = "1";
  auto lines = lines_for("CHAIN.TXT", c);
  EXPECT_EQ(lines[29], "7E1");
  EXPECT_EQ(lines[13], "0");
}

}  // namespace
}  // namespace zr
