#include "dropfiles/sfdoors_dat.hpp"

#include <gtest/gtest.h>

#include "support/writer_call.hpp"

namespace zr::test {
namespace {

TEST(SfdoorsDat, RemoteCaller) {
  HostWriterCall call;
  const std::vector<std::string> expected = {
      "1",              // 1 user number, fixed
      "JOHN Q PUBLIC",  // 2 caller name
      "SECRET",         // 3 password
      "JOHN",           // 4 first name
      "2400",           // 5 connect rate, no trailing blank
      "2",              // 6 port digit
      "55",             // 7 minutes left
      "73020",          // 8 logon time 20:17 in seconds after midnight
      "C:\\PCB\\",      // 9 system directory: the input path
      "TRUE",           // 10 graphics
      "30",             // 11 security level
      "7",              // 12 uploads
      "93",             // 13 downloads
      "0",              // 14 minutes allowed: time not forced
      "300",            // 15 seconds used: 5 minutes
      "0",              // 16 extra seconds
      "FALSE",          // 17 fixed
      "FALSE",          // 18 fixed
      "FALSE",          // 19 fixed
      "2400",           // 20 connect rate again
  };
  EXPECT_EQ(call.lines("SFDOORS.DAT"), expected);
}

TEST(SfdoorsDat, LocalCaller) {
  HostWriterCall call(host_caller(local_call()));
  const std::vector<std::string> expected = {
      "1",           // 1 user number, fixed
      "MARY MODEM",  // 2 caller name
      "MODEM",       // 3 password
      "MARY",        // 4 first name
      "0",           // 5 connect rate of a local call
      "0",           // 6 port digit of a local call
      "30",          // 7 minutes left
      "73020",       // 8 logon time 20:17 in seconds after midnight
      "C:\\PCB\\",   // 9 system directory: the input path
      "FALSE",       // 10 graphics
      "20",          // 11 security level
      "3",           // 12 uploads
      "80",          // 13 downloads
      "0",           // 14 minutes allowed: time not forced
      "720",         // 15 seconds used: 12 minutes
      "0",           // 16 extra seconds
      "FALSE",       // 17 fixed
      "FALSE",       // 18 fixed
      "FALSE",       // 19 fixed
      "0",           // 20 connect rate again
  };
  EXPECT_EQ(call.lines("SFDOORS.DAT"), expected);
}

TEST(SfdoorsDat, LogonSecondsFromLogonTime) {
  struct Case {
    const char* logon_time;
    const char* line8;
  } cases[] = {
      {"00:00", "0"},
      {"00:01", "60"},
      {"09:30", "34200"},
      {"23:59", "86340"},  // past the 16-bit range, written in full
      {"", "0"},
  };
  for (const auto& c : cases) {
    HostWriterCall call;
    call.caller.logon_time = c.logon_time;
    auto lines = call.lines("SFDOORS.DAT");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[7], c.line8) << c.logon_time;
  }
}

TEST(SfdoorsDat, ForcedTimeGivesMinutesAllowed) {
  HostWriterCall call;
  // As time forcing leaves the record for -T20.
  call.caller.time_left = 20;
  call.caller.time_allowed = 20;
  call.caller.time_used = 0;
  call.caller.logon_time = "20:15";
  auto lines = call.lines("SFDOORS.DAT");
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[6], "20");     // 7 minutes left
  EXPECT_EQ(lines[7], "72900");  // 8 logon time 20:15
  EXPECT_EQ(lines[13], "20");    // 14 minutes allowed
  EXPECT_EQ(lines[14], "0");     // 15 seconds used
}

TEST(SfdoorsDat, GraphicsWordIsFalseOnlyForN) {
  struct Case {
    const char* graphics;
    const char* line10;
  } cases[] = {{"N", "FALSE"}, {"Y", "TRUE"}, {"", "TRUE"}};
  for (const auto& c : cases) {
    HostWriterCall call;
    call.caller.graphics = yes_no_of_text(c.graphics);
    auto lines = call.lines("SFDOORS.DAT");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[9], c.line10) << c.graphics;
  }
  HostCall h;
  h.graphics = "7";  // a seven-bit line leaves graphics at "N"
  HostWriterCall seven(host_caller(h));
  EXPECT_EQ(seven.lines("SFDOORS.DAT")[9], "FALSE");
}

TEST(SfdoorsDat, MinuteProductsIn32Bits) {
  struct Case {
    std::int16_t minutes_left;
    std::int16_t time_used;    // as PCBOARD.SYS stores it, negative
    std::int16_t added;        // the caller record's added minutes
    const char* line7;
    const char* line15;
    const char* line16;
  } cases[] = {
      {600, -600, 600, "600", "36000", "36000"},
      {-7, 5, -3, "-7", "-300", "-180"},
      {32767, -32767, 32767, "32767", "1966020", "1966020"},
  };
  for (const auto& c : cases) {
    HostCall h;
    h.minutes_left = c.minutes_left;
    h.added_minutes = 0;
    h.time_used = c.time_used;
    HostWriterCall call(host_caller(h));
    call.caller.added_minutes = c.added;
    auto lines = call.lines("SFDOORS.DAT");
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[6], c.line7) << c.minutes_left;
    EXPECT_EQ(lines[14], c.line15) << c.time_used;
    EXPECT_EQ(lines[15], c.line16) << c.added;
  }
}

}  // namespace
}  // namespace zr::test
