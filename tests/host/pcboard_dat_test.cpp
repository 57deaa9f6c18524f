#include <gtest/gtest.h>

#include "host/pcboard_dat12.hpp"
#include "host/pcboard_dat14.hpp"
#include "support/callers.hpp"
#include "support/writer_call.hpp"
#include "support/template_check.hpp"
#include "textio/failure.hpp"

namespace zr::test {
namespace {

// ---- 14.0 layout --------------------------------------------------------

// Every line that does not depend on the run.
const std::vector<Lines> kFixed14 = {
    {1, {"*** PCBoard Version 14.0 data file ***"}, "heading"},
    {4, times(2, "-1 "), "minus one with its trailing blank"},
    {6, times(18, "110"), "eighteen 110s"},
    {51, {"15"}},
    {55, {"ATV1X1E0Q0", "ATH1", "0"}, "modem strings"},
    {60, words("0 0 0 0 0 -1")},
    {68, words("0 -1 0 0 0 -1 -1 0 0 0")},
    {78, words("0 -1 0 -1 0 -1 -1 0 -1 -1")},
    {88, words("0 5 0 0 20 5")},
    {96, {".ZIP"}},
    {97, times(10, " "), "single blanks"},
    {108, words("X 5 50 37 0 0 00:00 2 0 0")},
    {118, words("16 0 0 100 9 1 1 9 1 9")},
    {128, words("0 1 9 9 9 9 1 9 20 9")},
    {138, words("9 1 9 9 9 1 9 1 1 9")},
    {148, words("9 20 9 0")},
};

const std::vector<std::string> kHostFiles14 = {
    "USERS",   "CALLER",  "CNAMES",      "PWRD",   "FSEC",   "UPSEC",       "TCAN",         "WELCOME",
    "NEWUSER", "CLOSED",  "WARNING",     "EXPIRED", "USERNET.DAT", "CNFN", "NEWASK", "NEWREG",
    "PCBPROT.DAT", "DOWNLOAD.TXT", "SCRIPT0", "ANSWER0", "PCBML.DAT", "GROUP",
};

// The input is taken from the call afresh on each build, so a test can change call.settings or
// call.caller between two builds and compare the results.
std::string build14(WriterCall& call) {
  WriterInput in = call.input();
  Output out = test::build_kind("PCBOARD.DAT(14)", in);
  EXPECT_EQ(out.mode, Output::Mode::replace);
  return out.bytes;
}

TEST(PcboardDat14, RemoteCallerByteExact) {
  WriterCall call{hub_caller()};
  const std::vector<Lines> variable = {
      {2, {"JOHN"}, "sysop's first name, ZR.DAT line 2"},
      {3, {"QVXSYSOP"}, "placeholder sysop password, QVXSYSPW unset"},
      {24, times(5, "C:\\DOORS\\"), "host folders: the output path"},
      {29, in_folder("C:\\DOORS\\", kHostFiles14), "host files in the output path, USERS first"},
      {52, {"COM2"}, "serial port"},
      {53, {"2400"}, "connect rate without the speed field's blank"},
      {54, {""}, "rate not locked: an empty line"},
      {58, {"-1", "0"}, "handshake H"},
      {66, {"20:17:05", "20:17:05"}, "time of day, twice"},
      {94, {"THE HUB"}, "board name"},
      {95, {"C:\\DOORS\\PCBVIEW.BAT"}, "viewer batch file"},
      {107, {"JOHN"}, "sysop's first name again"},
  };
  expect_file(build14(call), 151, {kFixed14, variable});
}

TEST(PcboardDat14, LocalCallerEmptyOutputPathByteExact) {
  WriterCall call{hub_local_caller(), ""};
  const std::vector<Lines> variable = {
      {2, {"JOHN"}, "sysop's first name"},
      {3, {"QVXSYSOP"}, "the same placeholder in every file"},
      {24, times(5, ""), "empty output path: empty lines"},
      {29, kHostFiles14, "bare host file names"},
      {52, {"NONE"}, "COM0 is shown as NONE"},
      {53, {"0"}, "local rate"},
      {54, {"0"}, "local: not locked"},
      {58, {"-1", "0"}, "handshake H"},
      {66, {"20:17:05", "20:17:05"}, "time of day, twice"},
      {94, {"THE HUB"}, "board name"},
      {95, {"PCBVIEW.BAT"}, "bare viewer name"},
      {107, {"JOHN"}, "sysop's first name again"},
  };
  expect_file(build14(call), 151, {kFixed14, variable});
}

TEST(PcboardDat14, LockedRate) {
  WriterCall call{hub_caller_on({"2400 ", "1", "19200"})};
  const auto lines = crlf_lines(build14(call));
  ASSERT_EQ(lines.size(), 151u);
  expect_lines(lines, {{52, {"COM1", "19200", "-1"}, "port, locked rate, locked"}});
}

// The whole setting is compared, in either case, with a single letter. "HF" therefore sets neither
// flag, where a test of the first letter would give -1 and 0, and a search for both letters would
// give -1 twice.
TEST(PcboardDat14, HandshakeFlags) {
  struct Case {
    const char* handshake;
    const char* line58;
    const char* line59;
  } cases[] = {
      {"H", "-1", "0"}, {"h", "-1", "0"}, {"F", "0", "-1"}, {"f", "0", "-1"},
      {"X", "0", "0"},  {"", "0", "0"},   {"HF", "0", "0"},
  };
  for (const auto& c : cases) {
    // A new configuration for each case keeps one handshake from carrying over into the next.
    ZrConfig z = hub_config();
    z.handshake = c.handshake;
    WriterCall call{hub_caller_on({}, z)};
    const auto lines = crlf_lines(build14(call));
    ASSERT_EQ(lines.size(), 151u);
    EXPECT_EQ(lines[57], c.line58) << '"' << c.handshake << '"';
    EXPECT_EQ(lines[58], c.line59) << '"' << c.handshake << '"';
  }
}

TEST(PcboardDat14, SysopPasswordFromTheSetting) {
  WriterCall call{hub_caller()};
  // Kept for comparison further down, where a setting that is present but empty must give this
  // same line.
  const std::string unset = crlf_lines(build14(call))[2];
  EXPECT_EQ(unset.size(), 8u);
  for (char ch : unset) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << unset;

  call.settings.sysop_password = "TOPSECRT";
  EXPECT_EQ(crlf_lines(build14(call))[2], "TOPSECRT");

  // Set empty is unset (DOS cannot hold an empty variable).
  call.settings.sysop_password = "";
  EXPECT_EQ(crlf_lines(build14(call))[2], unset);

  // A setting cannot add lines.
  call.settings.sysop_password = "AB\r\nCD";
  const auto lines = crlf_lines(build14(call));
  ASSERT_EQ(lines.size(), 151u);
  EXPECT_EQ(lines[2], "AB  CD");
  EXPECT_EQ(lines[3], "-1 ");
}

TEST(PcboardDat14, CallerValuesNeverReachThePasswordLine) {
  // Both values are unlike anything else in the file, so a mix-up of the caller's password or the
  // sysop's last name with the sysop password would show at once.
  WriterCall call{hub_caller()};
  call.caller.password = "CALLERPW";
  call.caller.config.sysop_last_name = "LASTNAME";
  const std::string file = build14(call);
  EXPECT_EQ(crlf_lines(file)[2], "QVXSYSOP");
  EXPECT_EQ(file.find("CALLERPW"), std::string::npos);
}

// ---- 12.1 layout --------------------------------------------------------

const std::vector<Lines> kFixed12 = {
    {1, {"*** PCBOARD VERSION 12.1 DATA FILE ***", "Sysop"}, "heading, sysop's name"},
    {4, {"-1"}},
    {5, times(13, "0")},
    {18, {"MSGS", "CALLER", " ", "WELCOME", "NEWUSER"}, "bare host files, a single blank"},
    {24, words("CNAMES FSEC PWRD TCAN REMOTE ANSWER NEWREG DOORS NEWS"), "bare host files"},
    {35, times(2, " "), "single blanks"},
    {38, times(3, " "), "single blanks"},
    {41, {"30", "ATZ", "ATM0H1"}, "modem strings"},
    {46, {"-1", "00:01", "24:00"}},
    {49, times(33, "0")},
    {82, {"-1"}},
    {83, times(7, "0")},
    {90, {"02:30", "0", "00", "37"}},
    {94, times(3, "0")},
};

// A Failure thrown by the writer passes through here, which the test for the empty output path
// relies on.
std::string build12(WriterCall& call) {
  WriterInput in = call.input();
  Output out = test::build_kind("PCBOARD.DAT(12)", in);
  EXPECT_EQ(out.mode, Output::Mode::replace);
  return out.bytes;
}

TEST(PcboardDat12, RemoteCallerByteExact) {
  WriterCall call{hub_caller_on({"2400 ", "1", ""})};
  const std::vector<Lines> variable = {
      {3, {"QVXPW"}, "placeholder sysop password, QVXSYSPW unset"},
      {23, {"C:\\DOORS\\USERS"}, "user file in the output path"},
      {33, {"C:\\DOORS\\USERNET.DAT", "C:\\DOORS\\DOWNLOAD.TXT"}, "files in the output path"},
      {37, {"C:\\DOORS"}, "output folder without its backslash"},
      {44, {"COM1:", "2400"}, "port with a colon, rate without padding"},
  };
  expect_file(build12(call), 96, {kFixed12, variable});
}

// This layout words a local call differently from 14.0: "COM0:" where that one has NONE, and the
// cut word "Loca" where that one has the rate "0".
TEST(PcboardDat12, LocalCallerByteExact) {
  WriterCall call{hub_local_caller()};
  const std::vector<Lines> variable = {
      {3, {"QVXPW"}, "placeholder sysop password"},
      {23, {"C:\\DOORS\\USERS"}, "user file"},
      {33, {"C:\\DOORS\\USERNET.DAT", "C:\\DOORS\\DOWNLOAD.TXT"}, "files in the output path"},
      {37, {"C:\\DOORS"}, "output folder"},
      {44, {"COM0:", "Loca"}, "local port, rate cut to four letters"},
  };
  expect_file(build12(call), 96, {kFixed12, variable});
}

// The path is used as it stands. File names are appended without a separator, so "D:\DOORS" gives
// "D:\DOORSUSERS", and the folder line loses its last character whether or not that is a
// backslash.
TEST(PcboardDat12, FolderLineDropsTheLastCharacter) {
  struct Case {
    const char* output_path;
    const char* line23;
    const char* line37;
  } cases[] = {
      {"D", "DUSERS", ""},                      // one character: an empty line
      {"D:\\DOORS", "D:\\DOORSUSERS", "D:\\DOOR"},  // a doorway path without its backslash
      {"D:\\", "D:\\USERS", "D:"},
  };
  for (const auto& c : cases) {
    WriterCall call{hub_caller(), c.output_path};
    const auto lines = crlf_lines(build12(call));
    ASSERT_EQ(lines.size(), 96u);
    EXPECT_EQ(lines[22], c.line23) << c.output_path;
    EXPECT_EQ(lines[36], c.line37) << c.output_path;
  }
}

TEST(PcboardDat12, EmptyOutputPathIsError5) {
  WriterCall call{hub_caller(), ""};
  try {
    build12(call);
    // Reached only if the build returns normally; FAIL then records the failure and leaves the
    // test.
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.error_number(), err::invalid_argument);
  }
}

TEST(PcboardDat12, SysopPasswordFromTheSetting) {
  WriterCall call{hub_caller()};
  const std::string unset = crlf_lines(build12(call))[2];
  // The placeholder has five letters, but a setting of eight is written whole below, so the
  // placeholder's length is no limit for the line.
  EXPECT_EQ(unset.size(), 5u);
  for (char ch : unset) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << unset;
  call.settings.sysop_password = "TOPSECRT";
  EXPECT_EQ(crlf_lines(build12(call))[2], "TOPSECRT");
}

}  // namespace
}  // namespace zr::test
