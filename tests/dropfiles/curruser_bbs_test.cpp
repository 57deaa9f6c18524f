#include "dropfiles/curruser_bbs.hpp"

#include <gtest/gtest.h>

#include "dropfiles/expected_lines.hpp"

namespace zr {
namespace {

using test::expect_file;
using test::lines_for;

const std::vector<std::string> kRemote = {
    "JOHN Q PUBLIC",  // 1 caller name
    "30",             // 2 security level
    "3",              // 3 user record number
    "217-555-0143 ",  // 4 phone, all 13 characters
    "",               // 5
    "",               // 6
    "2400",           // 7 connect rate, no trailing blank
    "N",              // 8 parity
    "8",              // 9 data bits
    "1",              // 10 stop bits
    "CONNECT 2400",   // 11 connect message
    "MENU.MNU",       // 12 menu file
    " 55 ",           // 13 minutes left: sign position, digits, blank
    "ANSI",           // 14 terminal
};

TEST(CurruserBbs, RemoteCaller) {
  CallerRecord c = test::marked_caller();
  expect_file(test::build_for("CURRUSER.BBS", c), kRemote);
}

TEST(CurruserBbs, LocalCaller) {
  CallerRecord c = test::marked_local_caller();
  std::vector<std::string> expected = kRemote;
  expected[6] = "0";           // 7 rate 0
  expected[10] = "CONNECT 0";  // 11
  expected[13] = "NONE";       // 14 no graphics
  expect_file(test::build_for("CURRUSER.BBS", c), expected);
}

TEST(CurruserBbs, MinutesAsPrintedInteger) {
  CallerRecord c = test::marked_caller();
  struct Case {
    std::int16_t minutes;
    const char* line;
  } cases[] = {{45, " 45 "}, {-3, "-3 "}, {0, " 0 "}, {600, " 600 "}, {-32768, "-32768 "}};
  for (const auto& k : cases) {
    c.time_left = k.minutes;
    EXPECT_EQ(lines_for("CURRUSER.BBS", c)[12], k.line) << k.minutes;
  }
}

TEST(CurruserBbs, SevenBitLine) {
  CallerRecord c = test::marked_caller();
  c.graphics = YesNo::no;
  c.data_bits = "7";
  c.parity = "E";
  auto lines = lines_for("CURRUSER.BBS", c);
  EXPECT_EQ(lines[7], "E");
  EXPECT_EQ(lines[8], "7");
  EXPECT_EQ(lines[9], "1");
  EXPECT_EQ(lines[13], "NONE");
}

}  // namespace
}  // namespace zr
