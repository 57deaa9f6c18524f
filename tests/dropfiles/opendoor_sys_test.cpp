#include "dropfiles/opendoor_sys.hpp"

#include <gtest/gtest.h>

#include "support/writer_call.hpp"

namespace zr::test {
namespace {

TEST(OpendoorSys, RemoteCaller) {
  HostWriterCall call;
  const std::vector<std::string> expected = {
      "THE SAMPLE BOARD",                   // 1 board name
      "SAM",                                // 2 sysop first name
      "SYSOP",                              // 3 sysop last name
      "COM2:2400,N,8,1",                    // 4 connection, the rate without padding
      "JOHN",                               // 5 caller first name
      "Q PUBLIC",                           // 6 caller last name, without the name field's padding
      "55",                                 // 7 minutes left
      "OFF",                                // 8 fixed
  };
  EXPECT_EQ(call.lines("OPENDOOR.SYS"), expected);
}

TEST(OpendoorSys, LocalCaller) {
  HostWriterCall call(host_caller(local_call()));
  const std::vector<std::string> expected = {
      "THE SAMPLE BOARD",               // 1 board name
      "SAM",                            // 2 sysop first name
      "SYSOP",                          // 3 sysop last name
      "LOCAL",                          // 4 connection of a local call
      "MARY",                           // 5 caller first name
      "MODEM",                          // 6 caller last name
      "30",                             // 7 minutes left
      "OFF",                            // 8 fixed
  };
  EXPECT_EQ(call.lines("OPENDOOR.SYS"), expected);
}

TEST(OpendoorSys, ConnectionLine) {
  struct Case {
    const char* what;
    std::string speed;
    std::string graphics;
    std::string locked;
    const char* line4;
  } cases[] = {
      {"locked rate", "2400", "Y", "19200", "COM2:19200,N,8,1"},
      {"five-digit rate", "14400", "N", "", "COM2:14400,N,8,1"},
      {"seven-bit line", "2400", "7", "", "COM2:2400,E,7,1"},
  };
  for (const auto& c : cases) {
    HostCall h;
    h.speed = c.speed;
    h.graphics = c.graphics;
    h.locked_baud = c.locked;
    HostWriterCall call(host_caller(h));
    auto lines = call.lines("OPENDOOR.SYS");
    ASSERT_EQ(lines.size(), 8u) << c.what;
    EXPECT_EQ(lines[3], c.line4) << c.what;
  }
}

TEST(OpendoorSys, MinutesAsNumberText) {
  struct Case {
    std::int16_t minutes;
    const char* line7;
  } cases[] = {{600, "600"}, {-7, "-7"}, {32767, "32767"}};
  for (const auto& c : cases) {
    HostCall h;
    h.minutes_left = c.minutes;
    h.added_minutes = 0;
    HostWriterCall call(host_caller(h));
    auto lines = call.lines("OPENDOOR.SYS");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[6], c.line7) << c.minutes;
  }
}

}  // namespace
}  // namespace zr::test
