// BBSDEV.DRP 1.0 for the callers the host files give, each file checked
// line by line and by the consumers' rules.
#include "dropfiles/bbsdev_drp.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>

#include "dropfiles/bbsdev_check.hpp"
#include "dropfiles/host_caller.hpp"
#include "caller/run_context.hpp"
#include "textio/calendar.hpp"

namespace zr::test {
namespace {

// The file for `caller` at `now`, which every door must take unless the
// caller has no time left (then `refused` lists what it refuses).
std::vector<std::string> lines_at(CallerRecord caller, DateTime now = kNow,
                                  const std::vector<std::string>& refused = {}) {
  const RunSettings settings;
  const std::string path = "C:\\DOORS\\";
  WriterInput in{caller, settings, path, now};
  const Output out = build_bbsdev_drp(in);
  EXPECT_EQ(out.mode, Output::Mode::replace);
  EXPECT_EQ(bbsdev::faults(out.bytes, unix_seconds(now)), refused);
  return crlf_lines(out.bytes);
}

TEST(BbsdevDrp, RemoteCaller) {
  const std::vector<std::string> expected = {
      "1.0",                   // 1 format version
      "stdio",                 // 2 the batch file puts the line on the door's standard streams
      "",                      // 3 no parameter for stdio
      "JOHN Q PUBLIC",         // 4 alias: the caller's name
      "3",                     // 5 user key: the record number
      "80",                    // 6 screen width
      "24",                    // 7 screen height: the page length
      "Y",                     // 8 ANSI: graphics "Y"
      "N",                     // 9 RIP
      "",                      // 10 CTerm version not known
      "2026-12-22T21:12:05Z",  // 11 logoff: 20:17:05 plus 45 + 10 minutes, in UTC
      "IBM437",                // 12 the caller's terminal is code page 437
      "en-US",                 // 13 language
      "QVX Pelorix 3.1",       // 14 BBS software and version
      "THE SAMPLE BOARD",      // 15 board name (ZR.DAT line 1)
      "SAM SYSOP",             // 16 sysop (ZR.DAT lines 2 and 3)
      "30",                    // 17 access level: the security level
      "1",                     // 18 node
      "Y",                     // 19 show local display
  };
  EXPECT_EQ(lines_at(host_caller()), expected);
}

TEST(BbsdevDrp, LocalCaller) {
  const std::vector<std::string> expected = {
      "1.0",                   // 1
      "local",                 // 2 at the board's own keyboard
      "",                      // 3 no parameter for local
      "MARY MODEM",            // 4
      "2",                     // 5
      "80",                    // 6
      "24",                    // 7
      "N",                     // 8 graphics "N"
      "N",                     // 9
      "",                      // 10
      "2026-12-22T20:47:05Z",  // 11 30 minutes on
      "IBM437",                // 12
      "en-US",                 // 13
      "QVX Pelorix 3.1",       // 14
      "THE SAMPLE BOARD",      // 15
      "SAM SYSOP",             // 16
      "20",                    // 17
      "1",                     // 18
      "Y",                     // 19
  };
  EXPECT_EQ(lines_at(host_caller(local_call())), expected);
}

// The sysop keeps his name as the host holds it, and is user 1.
TEST(BbsdevDrp, SysopCaller) {
  HostCall h;
  h.name = "Sam Sysop";
  h.record_number = 17;
  h.security = 110;
  const auto lines = lines_at(host_caller(h));
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[3], "Sam Sysop");   // 4 alias as stored
  EXPECT_EQ(lines[4], "1");           // 5 the sysop's record number
  EXPECT_EQ(lines[15], "SAM SYSOP");  // 16
  EXPECT_EQ(lines[16], "110");        // 17
}

// Code page 437 letters above 127 reach the door as UTF-8.
TEST(BbsdevDrp, Cp437TextsAsUtf8) {
  HostCall h;
  h.name = "REN\x82 M\x9aLLER";  // é, Ü
  CallerRecord c = host_caller(h);
  c.config.board_name = "CAF\x82 \xB3 \xE1";  // é, a box line, ß
  c.config.sysop_name = "J\x94RG \x8e";       // ö, Ä
  const auto lines = lines_at(c);
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[3], "REN\u00E9 M\u00DCLLER");  // 4
  EXPECT_EQ(lines[14], "CAF\u00E9 \u2502 \u00DF");  // 15
  EXPECT_EQ(lines[15], "J\u00F6RG \u00C4");         // 16
}

// Line 11 is the run's moment in UTC plus the minutes left, whatever the
// machine's time zone, across midnight and the year's end.
TEST(BbsdevDrp, LogoffInUtcFromAnyTimeZone) {
  struct Case {
    DateTime now;  // the machine's local time and its offset from UTC
    std::int16_t minutes;
    const char* line11;
  } cases[] = {
      {{2026, 12, 22, 20, 17, 5, -5 * 3600}, 55, "2026-12-23T02:12:05Z"},  // New York: past UTC midnight
      {{2027, 1, 1, 0, 30, 0, 3600}, 55, "2027-01-01T00:25:00Z"},          // Berlin: UTC still in 2026, then not
      {{2027, 1, 1, 0, 30, 0, 3600}, 20, "2026-12-31T23:50:00Z"},          // Berlin: UTC still in 2026
      {{2026, 12, 22, 9, 0, 59, 5 * 3600 + 1800}, 1, "2026-12-22T03:31:59Z"},  // India: half an hour off
      {{2028, 2, 28, 23, 59, 30, 0}, 32767, "2028-03-22T18:06:30Z"},       // the longest time, over 29 February
  };
  for (const Case& k : cases) {
    CallerRecord c = host_caller();
    c.time_left = k.minutes;
    const auto lines = lines_at(c, k.now);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[10], k.line11) << k.minutes;
  }
}

// A caller whose host gave him no time gets the run's own moment: doors
// refuse it, rightly, as they refuse a caller over his time.
TEST(BbsdevDrp, NoTimeLeftGivesAMomentDoorsRefuse) {
  struct Case {
    std::int16_t minutes;
    const char* line11;
  } cases[] = {{0, "2026-12-22T20:17:05Z"}, {-7, "2026-12-22T20:10:05Z"}};
  for (const Case& k : cases) {
    CallerRecord c = host_caller();
    c.time_left = k.minutes;
    const auto lines = lines_at(c, kNow, {"line 11: logoff already past"});
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[10], k.line11);
  }
}

// Values the consumers would refuse are written as a door can take them.
TEST(BbsdevDrp, ValuesKeptWithinTheConsumersRules) {
  struct Case {
    const char* what;
    void (*set)(CallerRecord&);
    std::size_t line;  // from 1
    const char* text;
  } cases[] = {
      {"page length 0", [](CallerRecord& c) { c.page_length = "0"; }, 7, "24"},
      {"page length 66", [](CallerRecord& c) { c.page_length = "66"; }, 7, "66"},
      {"no page length", [](CallerRecord& c) { c.page_length = ""; }, 7, "24"},
      {"graphics y", [](CallerRecord& c) { c.graphics = "y"; }, 8, "N"},
      {"graphics 7", [](CallerRecord& c) { c.graphics = "7"; }, 8, "N"},
      {"empty board name", [](CallerRecord& c) { c.config.board_name = ""; }, 15, "BBS"},
      {"blank board name", [](CallerRecord& c) { c.config.board_name = "    "; }, 15, "BBS"},
      {"board name of line ends", [](CallerRecord& c) { c.config.board_name = "\r\n"; }, 15, "BBS"},
      {"board name with blanks", [](CallerRecord& c) { c.config.board_name = " X "; }, 15, " X "},
      {"blank sysop", [](CallerRecord& c) { c.config.sysop_name = " "; }, 16, "SYSOP"},
      {"security 255", [](CallerRecord& c) { c.security_level = "255"; }, 17, "255"},
      {"security with blanks", [](CallerRecord& c) { c.security_level = " 30 "; }, 17, "30"},
      {"node 12", [](CallerRecord& c) { c.node = "12"; }, 18, "12"},
      {"node 007", [](CallerRecord& c) { c.node = "007"; }, 18, "7"},
      {"record 0", [](CallerRecord& c) { c.record_number = 0; }, 5, "0"},
  };
  for (const Case& k : cases) {
    CallerRecord c = host_caller();
    k.set(c);
    const auto lines = lines_at(c);
    ASSERT_EQ(lines.size(), 19u) << k.what;
    EXPECT_EQ(lines[k.line - 1], k.text) << k.what;
  }
}

// The software line is the title's name and version.
TEST(BbsdevDrp, SoftwareIsTheTitle) {
  std::string title = kTitle;
  title.erase(title.find(" v") + 1, 1);
  EXPECT_EQ(lines_at(host_caller())[13], title);
}

// The check is no rubber stamp: each rule a door enforces, broken once.
TEST(BbsdevDrp, TheCheckFindsEveryBrokenRule) {
  CallerRecord c = host_caller();
  const RunSettings settings;
  const std::string path;
  WriterInput in{c, settings, path, kNow};
  const std::vector<std::string> good = crlf_lines(build_bbsdev_drp(in).bytes);
  const auto bytes_of = [](const std::vector<std::string>& lines) {
    std::string b;
    for (const auto& l : lines) b += l + "\r\n";
    return b;
  };
  struct Case {
    std::size_t line;  // from 1
    const char* text;
    const char* fault;
  } cases[] = {
      {1, "1", "line 1: version \"1\""},
      {2, "STDIO", "line 2: comm type \"STDIO\""},
      {3, "0", "line 3: a parameter for stdio"},
      {4, "", "line 4: empty alias"},
      {5, "", "line 5: empty user key"},
      {6, "0", "line 6: screen width \"0\""},
      {7, "65536", "line 7: screen height \"65536\""},
      {8, "y", "line 8: ANSI \"y\""},
      {9, "", "line 9: RIP \"\""},
      {11, "2026-12-22T21:12:05+00:00", "line 11: logoff \"2026-12-22T21:12:05+00:00\""},
      {11, "2026-12-22T20:17:04Z", "line 11: logoff already past"},
      {12, "", "line 12: character set \"\""},
      {13, "en_US", "line 13: language \"en_US\""},
      {15, "", "line 15: empty board name"},
      {17, "30 ", "line 17: access level \"30 \""},
      {18, "-1", "line 18: node \"-1\""},
      {19, "YES", "line 19: local display \"YES\""},
  };
  for (const Case& k : cases) {
    std::vector<std::string> lines = good;
    lines[k.line - 1] = k.text;
    EXPECT_EQ(bbsdev::faults(bytes_of(lines), unix_seconds(kNow)), std::vector<std::string>{k.fault});
  }
  // A socket takes its descriptor, 0 included, and only a number.
  std::vector<std::string> socket = good;
  socket[1] = "socket";
  for (const char* descriptor : {"0", "5"}) {
    socket[2] = descriptor;
    EXPECT_TRUE(bbsdev::faults(bytes_of(socket), unix_seconds(kNow)).empty()) << descriptor;
  }
  socket[2] = "";
  EXPECT_EQ(bbsdev::faults(bytes_of(socket), unix_seconds(kNow)),
            std::vector<std::string>{"line 3: socket descriptor \"\""});
  // The whole file: its mark, its encoding, its line ends and its length.
  const std::string b = bytes_of(good);
  EXPECT_EQ(bbsdev::faults("\xEF\xBB\xBF" + b, unix_seconds(kNow)),
            (std::vector<std::string>{"a byte-order mark", "line 1: version \"\xEF\xBB\xBF" "1.0\""}));
  std::vector<std::string> latin = good;
  latin[3] = "REN\xE9";  // a Latin-1 byte
  EXPECT_EQ(bbsdev::faults(bytes_of(latin), unix_seconds(kNow)), std::vector<std::string>{"not UTF-8"});
  EXPECT_EQ(bbsdev::faults(b.substr(0, b.size() - 2), unix_seconds(kNow)),
            (std::vector<std::string>{"the last line has no CR LF", "18 lines, not 19"}));
  EXPECT_EQ(bbsdev::faults(b + "\r\n", unix_seconds(kNow)), std::vector<std::string>{"20 lines, not 19"});
}

// Runs on the sample BBS: drive C the host, drive D the door's folder.
struct BbsdevRun : ::testing::Test {
  TempDir root;

  void SetUp() override {
    make_sample_bbs(root / "c");
    fs::create_directories(root / "d");
  }
  std::map<std::string, std::string> env() const {
    return {{"QVXDRIVES", "C=" + (root / "c").string() + ";D=" + (root / "d").string()},
            {"QVXIN", "C:\\PCB"},
            {"QVXOUT", "D:\\"},
            {"QVXERR", "D:\\"}};
  }
};

// The sample caller: JOHN Q PUBLIC, record 3, remote, graphics, 45 minutes
// left plus 10 added, security 30, on node 1 of THE SAMPLE BOARD.
TEST_F(BbsdevRun, KeywordAndKindAsDoorTypes) {
  const std::string expected =
      "1.0\r\nstdio\r\n\r\nJOHN Q PUBLIC\r\n3\r\n80\r\n24\r\nY\r\nN\r\n\r\n"
      "2026-12-22T21:12:05Z\r\n"  // 20:17:05 plus 55 minutes
      "IBM437\r\nen-US\r\nQVX Pelorix 3.1\r\nTHE SAMPLE BOARD\r\nSAM SYSOP\r\n30\r\n1\r\nY\r\n";
  for (const char* door_type : {"BBSDEV", "bbsdev", "BBSDEV.DRP"}) {
    SCOPED_TRACE(door_type);
    InProcessRun zr;
    for (const auto& [k, v] : env()) zr.env.set(k, v);
    fs::remove(root / "d" / "BBSDEV.DRP");
    EXPECT_EQ(zr.run(door_type), 0) << zr.screen;
    // the keyword is shown by the file's name, the kind as itself: the same text
    EXPECT_NE(zr.screen.find("Conversion requested to BBSDEV.DRP.\n"), std::string::npos) << zr.screen;
    EXPECT_NE(zr.screen.find("Writing to D:\\\n                 BBSDEV.DRP\n"), std::string::npos) << zr.screen;
    EXPECT_EQ(read_file(root / "d" / "BBSDEV.DRP"), expected);
  }
}

// The built zr on the machine's own clock, in time zones west and east of
// UTC (Nepal's is 5 hours 45 minutes ahead): the logoff is the moment of the
// run in UTC plus the caller's 55 minutes.
TEST_F(BbsdevRun, LogoffInUtcOnTheMachinesClockInAnyTimeZone) {
  for (const char* tz : {"EST5", "NPT-5:45", "UTC0"}) {
    SCOPED_TRACE(tz);
    auto e = env();
    e["TZ"] = tz;
    const std::int64_t before = std::time(nullptr);
    const ProcessResult r = run_zr({"BBSDEV"}, e, root.path());
    const std::int64_t after = std::time(nullptr);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::string bytes = read_file(root / "d" / "BBSDEV.DRP");
    EXPECT_EQ(bbsdev::faults(bytes, before), std::vector<std::string>{});
    const auto lines = crlf_lines(bytes);
    ASSERT_EQ(lines.size(), 19u);
    const auto logoff = parse_iso_utc(lines[10]);
    ASSERT_TRUE(logoff.has_value()) << lines[10];
    EXPECT_GE(*logoff, before + 55 * 60) << lines[10];
    EXPECT_LE(*logoff, after + 55 * 60) << lines[10];
  }
}

}  // namespace
}  // namespace zr::test
