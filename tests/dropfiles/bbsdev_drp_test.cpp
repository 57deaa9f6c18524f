// BBSDEV.DRP 1.0 for the callers the host files give, each file checked
// line by line and by the consumers' rules.
#include "dropfiles/bbsdev_drp.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>

#include "dropfiles/bbsdev_check.hpp"
#include "support/writer_call.hpp"
#include "dropfiles/text_format.hpp"
#include "textio/failure.hpp"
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
  const Output out = test::build_kind("BBSDEV.DRP", in);
  EXPECT_EQ(out.mode, Output::Mode::replace);
  EXPECT_EQ(bbsdev::faults(out.bytes, unix_seconds(now)), refused);
  return crlf_lines(out.bytes);
}

// The file written for `caller` at kNow, with no output path.
std::string written(const CallerRecord& caller) {
  const RunSettings settings;
  const std::string path;
  return test::build_kind("BBSDEV.DRP", WriterInput{caller, settings, path, kNow}).bytes;
}

// A file of these lines, each ended by `end`.
std::string file_of(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string b;
  for (const auto& l : lines) b += l + end;
  return b;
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
      // New York as summer time ends: 01:30 comes twice, told apart by the offset
      {{2026, 11, 1, 1, 30, 0, -4 * 3600}, 60, "2026-11-01T06:30:00Z"},   // the first, still summer time
      {{2026, 11, 1, 1, 30, 0, -5 * 3600}, 60, "2026-11-01T07:30:00Z"},   // the second, an hour later
      {{2026, 3, 8, 1, 59, 59, -5 * 3600}, 1, "2026-03-08T07:00:59Z"},    // as 02:00 is skipped: a minute on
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
      {"graphics y", [](CallerRecord& c) { c.graphics = yes_no_of_text("y"); }, 8, "N"},
      {"graphics 7", [](CallerRecord& c) { c.graphics = yes_no_of_text("7"); }, 8, "N"},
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
  const std::vector<std::string> good = crlf_lines(written(host_caller()));
  struct Case {
    std::size_t line;  // from 1
    std::string text;
    const char* fault;
  } cases[] = {
      {1, "1", "line 1: version \"1\""},
      {2, "STDIO", "line 2: comm type \"STDIO\""},
      {3, "0", "line 3: a parameter for stdio"},
      {4, "", "line 4: empty alias"},
      {4, "J\x1aQ", "line 4: a control byte"},   // Ctrl-Z, the end of a DOS text file
      {15, "A\nB", "line 15: a control byte"},   // a bare LF, a line end to an LF reader
      {16, "A\rB", "line 16: a control byte"},
      {14, std::string("A\0B", 3), "line 14: a control byte"},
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
    EXPECT_EQ(bbsdev::faults(file_of(lines), unix_seconds(kNow)), std::vector<std::string>{k.fault});
  }
  // A socket takes its descriptor, 0 included, and only a number.
  std::vector<std::string> socket = good;
  socket[1] = "socket";
  for (const char* descriptor : {"0", "5"}) {
    socket[2] = descriptor;
    EXPECT_TRUE(bbsdev::faults(file_of(socket), unix_seconds(kNow)).empty()) << descriptor;
  }
  socket[2] = "";
  EXPECT_EQ(bbsdev::faults(file_of(socket), unix_seconds(kNow)),
            std::vector<std::string>{"line 3: socket descriptor \"\""});
  // The whole file: its mark, its encoding, its line ends and its length.
  const std::string b = file_of(good);
  EXPECT_EQ(bbsdev::faults("\xEF\xBB\xBF" + b, unix_seconds(kNow)),
            (std::vector<std::string>{"a byte-order mark", "line 1: version \"\xEF\xBB\xBF" "1.0\""}));
  std::vector<std::string> latin = good;
  latin[3] = "REN\xE9";  // a Latin-1 byte
  EXPECT_EQ(bbsdev::faults(file_of(latin), unix_seconds(kNow)), std::vector<std::string>{"not UTF-8"});
  EXPECT_EQ(bbsdev::faults(b.substr(0, b.size() - 2), unix_seconds(kNow)),
            (std::vector<std::string>{"the last line has no CR LF", "18 lines, not 19"}));
  EXPECT_EQ(bbsdev::faults(b + "\r\n", unix_seconds(kNow)), std::vector<std::string>{"20 lines, not 19"});
}

// --- Reading ------------------------------------------------------------------

// A file read at `now` into a caller at its defaults.
struct Read {
  CallerRecord caller = default_caller(kNow);
  ReadState state{caller};
  TextRead rows;
  explicit Read(const std::string& bytes, DateTime now = kNow) {
    state.now = now;
    rows = read_text(kBbsdevDrpFormat, bytes, state);
    require_lines(kBbsdevDrpFormat, rows);
    refuse_bbsdev_drp(rows, state);
  }
};

// What we write reads back as the caller it was written from.
TEST(BbsdevDrpRead, OurFilesGiveTheirCallerBack) {
  HostCall sysop;
  sysop.name = "Sam Sysop";
  HostCall accented;
  accented.name = "REN\x82 M\x9aLLER";
  struct Case {
    const char* what;
    CallerRecord caller;
    bool local;
  } cases[] = {
      {"remote", host_caller(), false},
      {"local", host_caller(local_call()), true},
      {"sysop", host_caller(sysop), false},
      {"é and Ü", host_caller(accented), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const CallerRecord& c = k.caller;
    const Read r(written(c));
    for (const LineRead& row : r.rows.rows) EXPECT_EQ(row.finding, "") << "line " << row.row->line;
    EXPECT_EQ(r.caller.full_name, c.full_name);
    EXPECT_EQ(r.caller.first_name, c.first_name);
    EXPECT_EQ(r.caller.record_number, c.record_number);
    EXPECT_EQ(r.caller.page_length, c.page_length);
    EXPECT_EQ(r.caller.graphics, c.graphics);
    EXPECT_EQ(r.caller.time_left, c.time_left);
    EXPECT_EQ(r.caller.security_level, c.security_level);
    EXPECT_EQ(r.caller.node, c.node);
    EXPECT_EQ(r.caller.config.board_name, c.config.board_name);
    EXPECT_EQ(r.caller.config.sysop_name, c.config.sysop_name);
    EXPECT_EQ(r.caller.config.sysop_first_name, "SAM");
    EXPECT_EQ(r.caller.config.sysop_last_name, "SYSOP");
    EXPECT_EQ(r.state.local_call, k.local);
    EXPECT_EQ(r.caller.comm_type, k.local ? CommType::as_call_mode : CommType::stdio);
  }
}

// Files in the shapes other boards write, each read to what a careful
// reader takes from it.
TEST(BbsdevDrpRead, OtherBoardsFiles) {
  const std::vector<std::string> base = {
      "1.0", "socket", "5", "Ren\u00E9e", "u-4711", "132", "50", "Y", "N", "", "2026-12-22T21:17:05Z",
      "UTF-8", "de-DE", "Mystic 1.12", "Caf\u00E9 Board", "Sysop Sam", "100", "3", "N",
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, std::string>> lines;  // line (from 1) and its text
    const char* end;
    void (*expect)(const Read&);
  } cases[] = {
      {"a telnet board's file", {}, "\r\n",
       [](const Read& r) {
         EXPECT_EQ(r.caller.comm_type, CommType::socket);
         EXPECT_EQ(r.caller.comm_handle, 5);
         EXPECT_EQ(r.caller.full_name, "Ren\x82" "e");     // code page 437 é
         EXPECT_EQ(r.caller.record_number, 2);            // a key that is no number: the default
         EXPECT_EQ(r.caller.page_length, "50");
         EXPECT_EQ(r.caller.graphics, YesNo::yes);
         EXPECT_EQ(r.caller.time_left, 60);               // an hour after the run's moment
         EXPECT_EQ(r.caller.config.board_name, "Caf\x82 Board");
         EXPECT_EQ(r.caller.config.sysop_name, "Sysop Sam");
         EXPECT_EQ(r.caller.security_level, "100");
         EXPECT_EQ(r.caller.node, "3");
         EXPECT_EQ(r.caller.screen_display, YesNo::no);
       }},
      {"LF only, blanks after values, lower case", {{2, "STDIO "}, {3, ""}, {8, "y"}, {11, "2026-12-22T21:17:05Z "},
                                                    {17, " 100 "}, {19, "n"}}, "\n",
       [](const Read& r) {
         EXPECT_EQ(r.caller.comm_type, CommType::stdio);
         EXPECT_EQ(r.caller.graphics, YesNo::yes);
         EXPECT_EQ(r.caller.time_left, 60);
         EXPECT_EQ(r.caller.security_level, "100");
         EXPECT_EQ(r.caller.screen_display, YesNo::no);
       }},
      {"socket descriptor 0", {{3, "0"}}, "\r\n", [](const Read& r) { EXPECT_EQ(r.caller.comm_handle, 0); }},
      {"socket descriptor with blanks around it", {{3, " 7 "}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.comm_handle, 7); }},
      {"local", {{2, "local"}, {3, ""}}, "\r\n", [](const Read& r) { EXPECT_TRUE(r.state.local_call); }},
      {"serial on COM2", {{2, "serial"}, {3, "COM2"}}, "\r\n",
       [](const Read& r) {
         EXPECT_EQ(r.caller.comm_type, CommType::as_call_mode);
         EXPECT_FALSE(r.state.local_call);
         EXPECT_EQ(r.caller.comm_port, "COM2");
       }},
      {"serial on a device", {{2, "uart"}, {3, "/dev/ttyS1"}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.comm_port, "COM1"); }},
      {"no logoff: the 16-bit limit", {{11, ""}}, "\r\n", [](const Read& r) { EXPECT_EQ(r.caller.time_left, 32767); }},
      {"a logoff years away: the 16-bit limit", {{11, "2031-01-01T00:00:00Z"}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.time_left, 32767); }},
      {"part of a minute left: none", {{11, "2026-12-22T20:17:59Z"}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.time_left, 0); }},
      {"the run's own moment: none", {{11, "2026-12-22T20:17:05Z"}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.time_left, 0); }},
      {"90.5 minutes: 90", {{11, "2026-12-22T21:47:35Z"}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.time_left, 90); }},
      {"a newer minor version with more lines", {{1, "1.3"}, {20, "extra"}, {21, "more"}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.node, "3"); }},
      {"a character code page 437 lacks", {{4, "\u20AC\u00DCber"}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.full_name, "?\x9a" "ber"); }},
      {"an empty alias keeps the default name", {{4, ""}}, "\r\n",
       [](const Read& r) { EXPECT_EQ(r.caller.full_name, "NONE"); }},
      {"a byte-order mark", {{1, "\xEF\xBB\xBF" "1.0"}}, "\r\n", [](const Read& r) { EXPECT_EQ(r.caller.node, "3"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<std::string> lines = base;
    for (const auto& [n, text] : k.lines) {
      if (lines.size() < n) lines.resize(n);
      lines[n - 1] = text;
    }
    const Read r(file_of(lines, k.end));
    k.expect(r);
  }
}

// The files a door must not be started on: another major version, a logoff
// already past or not a moment, a connection the caller cannot be reached
// by, a file cut short.
TEST(BbsdevDrpRead, FilesThatFail) {
  const std::vector<std::string> good = crlf_lines(written(host_caller()));
  struct Case {
    std::size_t line;
    const char* text;
    int error_number;  // 0: the message
    const char* message;
    const char* line3 = nullptr;  // with line 2 "socket": its descriptor
  } cases[] = {
      {1, "2.0", 0, "Unsupported BBSDEV.DRP Version"},
      {1, "10.0", 0, "Unsupported BBSDEV.DRP Version"},
      {1, "", 0, "Unsupported BBSDEV.DRP Version"},
      {11, "2026-12-22T20:17:04Z", 0, "Caller's Logoff Time Has Passed"},
      {11, "2026-12-22T21:12:05+01:00", err::invalid_argument, ""},
      {11, "12/22/26 21:12", err::invalid_argument, ""},
      // a type no consumer knows is no call this converter can describe
      {2, "telnet", err::invalid_argument, ""},
      {2, "", err::invalid_argument, ""},
      // a socket caller without his descriptor: not descriptor 0, the door's input
      {2, "socket", err::invalid_argument, "", ""},
      {2, "socket", err::invalid_argument, "", "-1"},
      {2, "socket", err::invalid_argument, "", "COM1"},
      {2, "socket", err::invalid_argument, "", "2147483648"},
  };
  for (const Case& k : cases) {
    std::vector<std::string> lines = good;
    lines[k.line - 1] = k.text;
    if (k.line3 != nullptr) lines[2] = k.line3;
    try {
      const Read r(file_of(lines));
      ADD_FAILURE() << "read: " << k.text << " " << (k.line3 ? k.line3 : "");
    } catch (const Failure& f) {
      EXPECT_EQ(f.error_number(), k.error_number) << k.text;
      EXPECT_EQ(f.message(), k.message) << k.text;
    }
  }
  std::vector<std::string> short_file = good;
  short_file.pop_back();
  try {
    const Read r(file_of(short_file));
    ADD_FAILURE() << "read 18 lines";
  } catch (const Failure& f) {
    EXPECT_EQ(f.error_number(), err::past_end);
  }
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
// UTC (Nepal's is 5 hours 45 minutes ahead), and in zones with summer time
// in either half of the year: the logoff is the moment of the run in UTC
// plus the caller's 55 minutes.
TEST_F(BbsdevRun, LogoffInUtcOnTheMachinesClockInAnyTimeZone) {
  for (const char* tz : {"EST5", "NPT-5:45", "UTC0", "EST5EDT,M3.2.0,M11.1.0", "AEST-10AEDT,M10.1.0,M4.1.0/3"}) {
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
