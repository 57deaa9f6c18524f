#include "dropfiles/info_bbs.hpp"

#include <gtest/gtest.h>

#include "support/writer_call.hpp"

namespace zr::test {
namespace {

TEST(InfoBbs, RemoteCaller) {
  HostWriterCall call;
  const std::vector<std::string> expected = {
      "JOHN Q PUBLIC",  // 1 caller name
      "2400",           // 2 connect rate, no trailing blank
      "",               // 3 empty
      "128",            // 4 fixed
      "FALSE",          // 5 local: no
      "TRUE",           // 6 graphics
      "3",              // 7 user record number
      " 55 ",           // 8 minutes left (45 + 10 added) as a printed integer
      "TRUE",           // 9 graphics again
      "N",              // 10 parity
  };
  EXPECT_EQ(call.lines("INFO.BBS"), expected);
}

TEST(InfoBbs, LocalCaller) {
  HostWriterCall call(host_caller(local_call()));
  const std::vector<std::string> expected = {
      "MARY MODEM",  // 1 caller name
      "19200",       // 2 connect rate: 19200 for a local caller, not "0"
      "",            // 3 empty
      "128",         // 4 fixed
      "TRUE",        // 5 local: yes
      "FALSE",       // 6 graphics
      "2",           // 7 user record number
      " 30 ",        // 8 minutes left
      "FALSE",       // 9 graphics again
      "N",           // 10 parity
  };
  EXPECT_EQ(call.lines("INFO.BBS"), expected);
}

TEST(InfoBbs, SysopKeepsOwnNameAndGetsRecordOne) {
  HostCall h;
  h.name = "Sam Sysop";  // the configured sysop, another case
  HostWriterCall call(host_caller(h));
  auto lines = call.lines("INFO.BBS");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Sam Sysop");
  EXPECT_EQ(lines[6], "1");
}

TEST(InfoBbs, SevenBitLineGivesEvenParityAndNoGraphics) {
  HostCall h;
  h.graphics = "7";
  HostWriterCall call(host_caller(h));
  auto lines = call.lines("INFO.BBS");
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[5], "FALSE");
  EXPECT_EQ(lines[8], "FALSE");
  EXPECT_EQ(lines[9], "E");
}

TEST(InfoBbs, MinutesAsPrintedInteger) {
  struct Case {
    std::int16_t minutes;
    const char* line8;
  } cases[] = {
      {0, " 0 "},
      {600, " 600 "},
      {-7, "-7 "},  // over the limit: the sign takes the blank's place
      {32767, " 32767 "},
  };
  for (const auto& c : cases) {
    HostCall h;
    h.minutes_left = c.minutes;
    h.added_minutes = 0;
    HostWriterCall call(host_caller(h));
    auto lines = call.lines("INFO.BBS");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[7], c.line8) << c.minutes;
  }
}

}  // namespace
}  // namespace zr::test
