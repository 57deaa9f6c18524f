#include "dropfiles/userinfo_txt.hpp"

#include <gtest/gtest.h>

#include "support/writer_call.hpp"

namespace zr::test {
namespace {

TEST(UserinfoTxt, RemoteCaller) {
  HostWriterCall call;
  const std::vector<std::string> expected = {
      "JOHN Q PUBLIC",  // 1 caller name in capitals
      "2400",           // 2 connect rate, no trailing blank
      "8",              // 3 data bits
      "3300",           // 4 seconds left: 55 minutes
      "2",              // 5 port digit
  };
  EXPECT_EQ(call.lines("USERINFO.TXT"), expected);
}

TEST(UserinfoTxt, LocalCaller) {
  HostWriterCall call(host_caller(local_call()));
  const std::vector<std::string> expected = {
      "MARY MODEM",  // 1 caller name in capitals
      "0",           // 2 connect rate of a local call
      "8",           // 3 data bits
      "1800",        // 4 seconds left: 30 minutes
      "LOCAL",       // 5 port 0 is the local keyboard
  };
  EXPECT_EQ(call.lines("USERINFO.TXT"), expected);
}

TEST(UserinfoTxt, NameInCapitalsOnlyLettersAToZ) {
  HostCall h;
  h.name = "jo\x82l o'brien-3rd \x9a";
  HostWriterCall call(host_caller(h));
  auto lines = call.lines("USERINFO.TXT");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "JO\x82L O'BRIEN-3RD \x9a");
}

TEST(UserinfoTxt, SevenBitLineGivesSevenDataBits) {
  HostCall h;
  h.graphics = "7";
  HostWriterCall call(host_caller(h));
  auto lines = call.lines("USERINFO.TXT");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "7");
}

TEST(UserinfoTxt, SecondsLeftIn32Bits) {
  struct Case {
    std::int16_t minutes;
    const char* line4;
  } cases[] = {
      {600, "36000"},      // past the 16-bit range, written in full
      {32767, "1966020"},  // the largest minutes value
      {-7, "-420"},        // over the limit
      {0, "0"},
  };
  for (const auto& c : cases) {
    HostCall h;
    h.minutes_left = c.minutes;
    h.added_minutes = 0;
    HostWriterCall call(host_caller(h));
    auto lines = call.lines("USERINFO.TXT");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], c.line4) << c.minutes;
  }
}

}  // namespace
}  // namespace zr::test
