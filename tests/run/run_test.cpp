// Whole runs: in process over a fixed clock, and the built zr as a batch file
// starts it.
#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace zr {
namespace {

using test::crlf_lines;
using test::read_file;
using test::TempDir;
using test::write_file;
namespace fs = std::filesystem;

// The sample BBS on drive C, an empty output folder on drive D.
struct HostRun : ::testing::Test {
  TempDir c;
  TempDir d;
  test::InProcessRun run;
  void SetUp() override { test::set_up_sample_run(run, c, d); }
  std::string log() { return read_file(d / "ERRORS.QVX"); }
};

// DOOR.SYS of the sample caller (JOHN Q PUBLIC, remote on COM2 at 2400).
const std::vector<std::string> kSampleDoorSys = {
    "COM2:",            // 1 port name
    "2400",             // 2 connect rate, without the padding of the host's field
    "N",                // 3 parity
    "1",                // 4 node (a blank node byte)
    "2400",             // 5 connect rate again
    "Y",                // 6 screen display
    "N",                // 7 printer
    "N",                // 8 page bell
    "Y",                // 9 caller alarm
    "JOHN Q PUBLIC",    // 10 caller name
    "SPRINGFIELD, IL",  // 11 calling from
    "217-555-0143 ",    // 12 home phone, 13 characters
    "217-555-0142 ",    // 13 data phone
    "SECRET",           // 14 password
    "30",               // 15 security level
    "121",              // 16 times on
    "12/21/26",         // 17 last date on
    "3300",             // 18 seconds left: (45 + 10 added) x 60
    "55",               // 19 minutes left
    "GR",               // 20 graphics
    "24",               // 21 page length
    "Y",                // 22 expert mode
    "ABCDEFG",          // 23 conferences registered
    "G",                // 24 conference exited from
    "01/01/99",         // 25 expiration date
    "3",                // 26 user record number
    "X",                // 27 default protocol
    "7",                // 28 uploads
    "93",               // 29 downloads
    "0",                // 30 daily download kilobytes
    "0",                // 31 daily download limit
    "12/22/26",         // 32 birth date (today)
    "D:\\",             // 33 main directory: the output path
    "D:\\",             // 34 general directory
    "SAM SYSOP",        // 35 sysop name
    " ",                // 36 alias
    "00:00",            // 37 event time
    "N",                // 38 error-correcting connection
    "N",                // 39 ANSI in non-graphics mode
    "Y",                // 40 record locking
    "14",               // 41 default colour
    "0",                // 42 time credits
    "12/22/26",         // 43 last new-files scan
    "20:17",            // 44 time of this call
    "20:17",            // 45 time of last call
    "0",                // 46 maximum daily files
    "0",                // 47 files downloaded today
    "0",                // 48 kilobytes uploaded
    "0",                // 49 kilobytes downloaded
    " ",                // 50 user comment
    "1",                // 51 doors opened
    "1",                // 52 messages left
};

TEST_F(HostRun, ForceWritesDoorSysByteForByte) {
  EXPECT_EQ(run.run("FORCE"), 0);
  EXPECT_EQ(crlf_lines(read_file(d / "DOOR.SYS")), kSampleDoorSys);
  EXPECT_FALSE(fs::exists(d / "ERRORS.QVX"));
}

TEST_F(HostRun, ConsoleLinesAndColumns) {
  run.run("force");
  const std::string expected_tail =
      "              Written especially for use on PCBoard 14.x systems or\n"
      "        any other system using a similar style PCBOARD.SYS and USERS file.\n"
      "\n"
      "            Reading from C:\\PCB\\\n"
      "                 ZR.DAT, PCBOARD.SYS, PCBOARD.DAT\n"
      "\n"
      "            Reading from C:\\PCB\\MAIN\\\n"
      "                 USERS\n"
      "\n";
  EXPECT_NE(run.screen.find(expected_tail), std::string::npos) << run.screen;
  EXPECT_NE(run.screen.find("                 Conversion requested to FORCE.\n\n"
                            "            Writing to D:\\\n"
                            "                 DOOR.SYS\n\n"
                            "-*-"),
            std::string::npos)
      << run.screen;
  // banner: four lines of 80 characters, then an empty line
  EXPECT_EQ(run.screen.substr(0, 81), "\xDA" + std::string(78, ' ') + "\xBF\n");
  EXPECT_EQ(run.screen.substr(81, 81), "\xB3" + std::string(31, ' ') + "QVX Pelorix v3.1" + std::string(31, ' ') + "\xB3\n");
}

TEST_F(HostRun, MissingOutputFolderFailsInTheWriter) {
  run.env.set("QVXOUT", "D:\\NOWHERE\\");
  EXPECT_EQ(run.run("FORCE"), 1);
  EXPECT_NE(run.screen.find("ERROR #  76 in sub DOOR.SYS ."), std::string::npos);
  // the box starts on its own line: top rule, the warning, the message centred
  EXPECT_NE(run.screen.find("\n\xDA" + std::string(78, '\xC4') + "\xBF\n\xB3    An Error Has Occured..."),
            std::string::npos);
  const std::string message = "ERROR #  76 in sub DOOR.SYS .";  // 29 characters: 25 blanks before, 24 after
  EXPECT_NE(run.screen.find("\xB3" + std::string(25, ' ') + message + std::string(24, ' ') + "\xB3\n"),
            std::string::npos);
  EXPECT_EQ(log(), "12-22-2026  20:17:05  " + message + "\r\n");
}

TEST_F(HostRun, NamedFailureMessages) {
  struct Case {
    const char* remove;
    const char* message;
  } cases[] = {
      {"PCB/ZR.DAT", "Cannot Locate *ZR.DAT file!"},
      {"PCB/PCBOARD.SYS", "Cannot Locate BBS System file!"},
      {"PCB/PCBOARD.DAT", "Cannot Locate BBS System file!"},
  };
  for (const auto& t : cases) {
    TempDir host;
    test::make_sample_bbs(host.path());
    fs::remove(host / t.remove);
    run.env.set("QVXDRIVES", "C=" + host.path().string() + ";D=" + d.path().string());
    EXPECT_EQ(run.run("FORCE"), 1) << t.remove;
    EXPECT_NE(run.screen.find(t.message), std::string::npos) << t.remove;
    EXPECT_FALSE(fs::exists(d / "DOOR.SYS")) << t.remove;
    EXPECT_FALSE(fs::exists(host / t.remove)) << "reading created " << t.remove;
  }
  // one line per failure, appended
  EXPECT_EQ(crlf_lines(log()).size(), 3u);
}

TEST_F(HostRun, UnknownDoorTypeWritesNothing) {
  EXPECT_EQ(run.run("QBBS"), 1);
  EXPECT_NE(run.screen.find("Conversion requested to QBBS."), std::string::npos);
  EXPECT_NE(run.screen.find("Unrecognized File Format"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(d.path()), fs::directory_iterator{}), 1);  // the log alone
  EXPECT_NE(log().find("  Unrecognized File Format\r\n"), std::string::npos);
}

TEST_F(HostRun, KindTypedAsDoorTypeWritesItAlone) {
  EXPECT_EQ(run.run("door.sys"), 0);
  EXPECT_NE(run.screen.find("Conversion requested to DOOR.SYS."), std::string::npos);
  EXPECT_TRUE(fs::exists(d / "DOOR.SYS"));
  EXPECT_EQ(run.run("DORINFOX.DEF"), 1);  // the kind has a lower-case x
}

TEST_F(HostRun, DoorwayFileLandsInTheDoorwayFolder) {
  fs::create_directories(d / "DOORWAY");
  EXPECT_EQ(run.run("FORCE -D"), 0);
  EXPECT_NE(run.screen.find("                 DOOR.SYS requested for DOORWAY operation\n"
                            "                 and will be written to D:\\DOORWAY\\.\n"),
            std::string::npos)
      << run.screen;
  // the doorway DOOR.SYS shows neither a separator nor its name
  EXPECT_NE(run.screen.find("\n                 DOOR.SYS\n\n-*-"), std::string::npos) << run.screen;
  auto lines = crlf_lines(read_file(d / "DOORWAY" / "DOOR.SYS"));
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[32], "D:\\DOORWAY\\");  // 33 main directory: the doorway folder
  EXPECT_TRUE(fs::exists(d / "DOOR.SYS"));
}

TEST_F(HostRun, DoorwayFolderWithoutBackslashRunsIntoTheName) {
  std::string zr = read_file(c / "PCB" / "ZR.DAT");
  zr.replace(zr.find("D:\\DOORWAY\\"), 11, "d:\\doors");  // upper-cased before use
  write_file(c / "PCB" / "ZR.DAT", zr);
  EXPECT_EQ(run.run("DOORWAY"), 0);
  EXPECT_NE(run.screen.find("Writing to D:\\DOORS\n"), std::string::npos) << run.screen;
  EXPECT_TRUE(fs::exists(d / "DOORSDOOR.SYS"));
}

TEST_F(HostRun, DoorwayWithEmptyKindFailsBeforeWriting) {
  std::string zr = read_file(c / "PCB" / "ZR.DAT");
  zr.replace(zr.find("DOOR.SYS"), 8, "");
  write_file(c / "PCB" / "ZR.DAT", zr);
  EXPECT_EQ(run.run("DOORWAY"), 1);
  EXPECT_NE(run.screen.find("Unrecognized File Format"), std::string::npos);
  EXPECT_EQ(run.run("FORCE -D"), 1);  // the door type's files first, then the failure
  EXPECT_TRUE(fs::exists(d / "DOOR.SYS"));
}

// ---- the built program

TEST(Program, UsageScreenAndExitCode) {
  TempDir dir;
  auto r = test::run_zr({}, {}, dir.path());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find(" No command line parameters where entered!\n They are as follows:\n\n"
                       " *ZR QBBS C:\\BBS\\ C:\\BBS\\DOORS\\\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("-*-"), std::string::npos);                   // the closing follows
  EXPECT_EQ(r.out.find("\x1b"), std::string::npos);                  // no escapes into a pipe
  EXPECT_FALSE(fs::exists(dir / "ERRORS.QVX"));                      // nothing logged
  EXPECT_EQ(test::run_zr({"--help"}, {}, dir.path()).exit_code, 0);
  auto v = test::run_zr({"--version"}, {}, dir.path());
  EXPECT_EQ(v.exit_code, 0);
  EXPECT_EQ(v.out, "QVX Pelorix v3.1\n");
}

TEST(Program, ErrorLogPlacement) {
  TempDir dir;
  fs::create_directories(dir / "out");
  fs::create_directories(dir / "err");
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string log;  // where ERRORS.QVX lands, relative to the working folder
  } cases[] = {
      {{"FORCE"}, {}, "ERRORS.QVX"},                                     // no paths at all: current folder
      {{"FORCE", "in", "out"}, {}, "out/ERRORS.QVX"},                    // the command-line output path
      {{"FORCE", "out"}, {{"QVXOUT", "err"}}, "out/ERRORS.QVX"},         // else the command-line input path
      {{"FORCE"}, {{"QVXIN", "out"}, {"QVXOUT", "err"}}, "err/ERRORS.QVX"},  // else QVXOUT
      {{"FORCE"}, {{"QVXERR", "err"}}, "err/ERRORS.QVX"},                // QVXERR gets its backslash
      {{"A", "B", "C", "D"}, {{"QVXERR", "err\\"}}, "err/ERRORS.QVX"},  // too many parameters
  };
  for (const auto& t : cases) {
    auto r = test::run_zr(t.args, t.env, dir.path());
    EXPECT_EQ(r.exit_code, 1) << t.log;
    EXPECT_EQ(crlf_lines(read_file(dir / t.log)).size(), 1u) << t.log << "\n" << r.out;
    fs::remove(dir / t.log);
  }
}

// An empty argument is left out of the tail: the positionals after it count.
TEST(Program, EmptyArgumentsAreLeftOut) {
  TempDir dir;
  auto r = test::run_zr({"A1", "", "B1", "C1", "D1"}, {}, dir.path());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("Too Many Undelimeted Command Line Parameters"), std::string::npos) << r.out;
}

// QVXQUIET=Y (any case, blanks around it): nothing on standard output from a
// conversion run (nor its usage screen); the files, the error log, the
// sysop's line and the exit code as ever. What the sysop asks for at a
// shell (--help, --version, --check, --explain) is shown all the same.
TEST(Program, QuietRunsSayNothingOnStandardOutput) {
  TempDir c, d;
  test::make_sample_bbs(c.path());
  std::map<std::string, std::string> env = {{"QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string()},
                                            {"QVXIN", "C:\\PCB"},
                                            {"QVXOUT", "D:\\"}};
  for (const char* quiet : {"Y", " y ", "y"}) {
    SCOPED_TRACE(quiet);
    env["QVXQUIET"] = quiet;
    auto ok = test::run_zr({"FORCE"}, env, d.path());
    EXPECT_EQ(ok.exit_code, 0);
    EXPECT_EQ(ok.out, "");
    EXPECT_EQ(ok.err, "");
    EXPECT_EQ(crlf_lines(read_file(d / "DOOR.SYS")).size(), 52u);
    auto failed = test::run_zr({"QBBS"}, env, d.path());
    EXPECT_EQ(failed.exit_code, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err, "zr: QBBS is not a door type (zr --help lists them)\n");
    EXPECT_NE(read_file(d / "ERRORS.QVX").find("  Unrecognized File Format\r\n"), std::string::npos);
    fs::remove(d / "ERRORS.QVX");
    auto usage = test::run_zr({}, env, d.path());
    EXPECT_EQ(usage.exit_code, 1);
    EXPECT_EQ(usage.out, "");
    struct Asked {
      std::vector<std::string> args;
      int exit_code;
      const char* shows;
    };
    for (const Asked& asked : {Asked{{"--help"}, 0, "QVXQUIET"},
                               Asked{{"--version"}, 0, "Pelorix"},
                               Asked{{"--check", "FORCE"}, 0, "DOOR.SYS"},
                               Asked{{"--explain", (d / "DOOR.SYS").string()}, 0, "No findings"}}) {
      SCOPED_TRACE(asked.args[0]);
      auto shown = test::run_zr(asked.args, env, d.path());
      EXPECT_EQ(shown.exit_code, asked.exit_code) << shown.out << shown.err;
      EXPECT_NE(shown.out.find(asked.shows), std::string::npos) << shown.out;
    }
  }
  for (const char* loud : {"N", "YES", ""}) {
    env["QVXQUIET"] = loud;
    EXPECT_NE(test::run_zr({"FORCE"}, env, d.path()).out.find("Conversion requested to FORCE."), std::string::npos)
        << loud;
  }
}

// A path holding control bytes reaches standard error as \xNN, never as
// the bytes that would drive the sysop's terminal.
TEST(Program, ControlBytesNeverReachStandardError) {
  TempDir dir;
  auto r = test::run_zr({"FORCE", "X\x1b[2J"}, {{"QVXERR", dir.path().string()}}, dir.path());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("zr: cannot open X\\x1B[2J\\ZR.DAT"), std::string::npos) << r.err;
}

TEST(Program, TooManyParametersAndAnUnwritableLog) {
  TempDir dir;
  auto r = test::run_zr({"A1", "B1", "C1", "D1"}, {{"QVXERR", "missing"}, {"LANG", "C.UTF-8"}}, dir.path());
  EXPECT_EQ(r.exit_code, 1);
  // 44 characters: 17 blanks on each side
  EXPECT_NE(r.out.find("\xE2\x94\x82" + std::string(17, ' ') + "Too Many Undelimeted Command Line Parameters" +
                       std::string(17, ' ') + "\xE2\x94\x82"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("could not be written"), std::string::npos);
  EXPECT_NE(r.out.find("-*-"), std::string::npos);
}

}  // namespace
}  // namespace zr
