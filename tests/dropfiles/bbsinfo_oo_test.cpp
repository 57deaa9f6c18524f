#include "dropfiles/bbsinfo_oo.hpp"

#include <gtest/gtest.h>

#include "support/writer_call.hpp"

namespace zr::test {
namespace {

TEST(BbsinfoOo, RemoteCaller) {
  HostWriterCall call;
  const std::vector<std::string> expected = {
      "JOHN Q PUBLIC",  // 1 caller name in capitals
      "2",              // 2 port digit
      "2400",           // 3 connect rate, without the host field's padding
      "55",             // 4 minutes left
  };
  EXPECT_EQ(call.lines("BBSINFO.OO"), expected);
}

TEST(BbsinfoOo, LocalCaller) {
  HostWriterCall call(host_caller(local_call()));
  const std::vector<std::string> expected = {
      "MARY MODEM",  // 1 caller name in capitals
      "0",           // 2 port digit of a local call
      "0",           // 3 connect rate of a local call
      "30",          // 4 minutes left
  };
  EXPECT_EQ(call.lines("BBSINFO.OO"), expected);
}

TEST(BbsinfoOo, NameInCapitalsOnlyLettersAToZ) {
  HostCall h;
  h.name = "jo\x82l o'brien-3rd \x9a";  // code page 437 letters above 127 stay
  HostWriterCall call(host_caller(h));
  auto lines = call.lines("BBSINFO.OO");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "JO\x82L O'BRIEN-3RD \x9a");
}

TEST(BbsinfoOo, SysopKeepsOwnName) {
  HostCall h;
  h.name = "sam sysop";
  HostWriterCall call(host_caller(h));
  auto lines = call.lines("BBSINFO.OO");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "SAM SYSOP");
}

TEST(BbsinfoOo, MinutesAsNumberText) {
  struct Case {
    std::int16_t minutes;
    const char* line4;
  } cases[] = {{600, "600"}, {-7, "-7"}, {0, "0"}, {32767, "32767"}};
  for (const auto& c : cases) {
    HostCall h;
    h.minutes_left = c.minutes;
    h.added_minutes = 0;
    HostWriterCall call(host_caller(h));
    auto lines = call.lines("BBSINFO.OO");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], c.line4) << c.minutes;
  }
}

}  // namespace
}  // namespace zr::test
