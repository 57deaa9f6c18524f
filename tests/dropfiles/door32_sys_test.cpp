// DOOR.SYS's eleven-line successor: the writer on its own, then as a door
// type and as the doorway file of a run on the sample BBS.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "dropfiles/door32_sys.hpp"
#include "support/build_kind.hpp"
#include "caller/caller_record.hpp"
#include "support/harness.hpp"
#include "textio/lines.hpp"

namespace zr {
namespace {

using test::crlf_lines;
using test::kNow;
using test::read_file;
using test::TempDir;
using test::write_file;

// A caller as the host files leave it, before the derivation.
struct Door32Fixture : ::testing::Test {
  CallerRecord caller = default_caller(kNow);
  RunSettings settings;
  std::string output_path = "C:\\DOORS\\";

  void SetUp() override {
    caller.full_name = "JOHN Q PUBLIC";
    caller.record_number = 3;
    caller.security_level = "30";
    caller.time_left = 55;
    caller.graphics = YesNo::yes;
    caller.node = "1";
    caller.comm_port = "COM2";
    caller.config.sysop_name = "SAM SYSOP";
    caller.config.sysop_named = true;  // as ZR.DAT names him
  }

  // Derivation and sysop detection as the run does them, then the writer.
  std::string build() {
    derive_connection(caller);
    detect_sysop(caller);
    WriterInput in{caller, settings, output_path, kNow};
    return test::build_kind("DOOR32.SYS", in).bytes;
  }
};

TEST_F(Door32Fixture, RemoteCallerOnCom2At2400) {
  caller.baud_rate = "2400 ";  // the host's five-character speed field
  const std::vector<std::string> expected = {
      "1",                 // 1 comm type: serial
      "2",                 // 2 comm handle: the port number of COM2
      "2400",              // 3 connect rate without the field's trailing blank
      "QVX Pelorix v3.1",  // 4 BBS software and version
      "3",                 // 5 user record number
      "JOHN Q PUBLIC",     // 6 real name
      "JOHN Q PUBLIC",     // 7 alias: the real name again
      "30",                // 8 security level
      "55",                // 9 minutes left
      "1",                 // 10 emulation: ANSI
      "1",                 // 11 node
  };
  EXPECT_EQ(crlf_lines(build()), expected);
}

TEST_F(Door32Fixture, LocalCaller) {
  caller.baud_rate = "0";  // the host's "Local"
  caller.port_digit = "0";
  caller.node = "4";
  caller.graphics = YesNo::no;
  const std::vector<std::string> expected = {
      "0",                 // 1 comm type: local
      "0",                 // 2 comm handle: none
      "0",                 // 3 connect rate: none
      "QVX Pelorix v3.1",  // 4 BBS software and version
      "3",                 // 5 user record number
      "JOHN Q PUBLIC",     // 6 real name
      "JOHN Q PUBLIC",     // 7 alias
      "30",                // 8 security level
      "55",                // 9 minutes left
      "0",                 // 10 emulation: ASCII
      "4",                 // 11 node
  };
  EXPECT_EQ(crlf_lines(build()), expected);
}

// A call the derivation takes for local although the rate text is not "0"
// (it does not sort above "0"): the door must not be told of a rate.
TEST_F(Door32Fixture, LocalCallWritesNoRateWhateverTheRateText) {
  for (const char* rate : {"", "     ", " 2400"}) {
    caller = default_caller(kNow);
    caller.baud_rate = rate;
    const auto lines = crlf_lines(build());
    ASSERT_EQ(lines.size(), 11u) << '"' << rate << '"';
    EXPECT_EQ(lines[0], "0") << '"' << rate << '"';
    EXPECT_EQ(lines[1], "0") << '"' << rate << '"';
    EXPECT_EQ(lines[2], "0") << '"' << rate << '"';
  }
}

TEST_F(Door32Fixture, LockedRateReplacesTheConnectRate) {
  caller.baud_rate = "2400 ";
  caller.comm_port = "COM4";
  caller.config.locked_baud = "19200";
  const auto lines = crlf_lines(build());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[1], "4");      // 2 comm handle: COM4
  EXPECT_EQ(lines[2], "19200");  // 3 the locked rate
}

// The sysop keeps his own name (DOOR.SYS shows "SYSOP"; this format does
// not) and has record number 1 whatever the host's record says.
TEST_F(Door32Fixture, SysopKeepsHisNameAndGetsRecordOne) {
  caller.baud_rate = "14400";
  caller.full_name = "Sam Sysop";
  caller.record_number = 17;
  const auto lines = crlf_lines(build());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[4], "1");          // 5 record number
  EXPECT_EQ(lines[5], "Sam Sysop");  // 6 real name as stored
  EXPECT_EQ(lines[6], "Sam Sysop");  // 7 alias as stored
  EXPECT_EQ(lines[2], "14400");      // 3 a five-digit rate as it stands
}

TEST_F(Door32Fixture, EmulationIsAnsiOnlyForExactlyY) {
  struct Case {
    const char* graphics;
    const char* line10;
  } cases[] = {{"Y", "1"}, {"N", "0"}, {"y", "0"}, {"YES", "0"}, {"", "0"}};
  for (const Case& c : cases) {
    caller.graphics = yes_no_of_text(c.graphics);
    caller.baud_rate = "2400 ";
    const auto lines = crlf_lines(build());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[9], c.line10) << '"' << c.graphics << '"';
  }
}

TEST_F(Door32Fixture, CallerOverHisTimeHasNegativeMinutes) {
  caller.baud_rate = "2400 ";
  caller.time_left = -7;
  EXPECT_EQ(crlf_lines(build())[8], "-7");  // 9 minutes left
}

// A name with CR LF or Ctrl-Z in it cannot add a line (a forged security
// level on line 8, say) or end the file early.
TEST_F(Door32Fixture, NoValueCanBreakALine) {
  caller.baud_rate = "2400 ";
  caller.full_name = "EVE\r\n255\x1a";
  caller.node = "1\n";
  const std::string bytes = build();
  const auto lines = crlf_lines(bytes);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[5], "EVE  255 ");  // 6 real name, the breaks as blanks
  EXPECT_EQ(lines[6], "EVE  255 ");  // 7 alias
  EXPECT_EQ(lines[7], "30");         // 8 security level untouched
  EXPECT_EQ(lines[10], "1 ");        // 11 node
  EXPECT_EQ(bytes.find('\x1a'), std::string::npos);
}

// Runs on the sample BBS: drive C the host, drive D the door's folders.
struct Door32Run : ::testing::Test {
  TempDir root;
  test::InProcessRun zr;

  void SetUp() override {
    test::make_sample_bbs(root / "c");
    std::filesystem::create_directories(root / "d" / "DOOR");
    std::filesystem::create_directories(root / "d" / "DOORWAY");
    zr.env.set("QVXDRIVES", "C=" + (root / "c").string() + ";D=" + (root / "d").string());
    zr.env.set("QVXIN", "C:\\PCB");
    zr.env.set("QVXOUT", "D:\\DOOR\\");
    zr.env.set("QVXERR", "D:\\");
  }

  // ZR.DAT line 8 names the doorway file (line 7 is D:\DOORWAY\).
  void doorway_kind(const std::string& kind) {
    const auto path = root / "c" / "PCB" / "ZR.DAT";
    auto lines = crlf_lines(read_file(path));
    ASSERT_EQ(lines.size(), 8u);
    lines[7] = kind;
    TextLines f;
    for (const auto& l : lines) f.add(l);
    write_file(path, f.bytes());
  }

  std::vector<std::string> folder(const std::string& name) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(root / "d" / name)) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The sample caller: JOHN Q PUBLIC, record 3, remote on COM2 at "2400 ",
// graphics, 45 minutes left plus 10 added, security 30.
const std::string kSampleDoor32 =
    "1\r\n"
    "2\r\n"
    "2400\r\n"
    "QVX Pelorix v3.1\r\n"
    "3\r\n"
    "JOHN Q PUBLIC\r\n"
    "JOHN Q PUBLIC\r\n"
    "30\r\n"
    "55\r\n"
    "1\r\n"
    "1\r\n";

TEST_F(Door32Run, KeywordAndKindAsDoorTypes) {
  struct Case {
    const char* door_type;
    const char* shown;
  } cases[] = {{"DOOR32", "Conversion requested to DOOR32."},
               {"door32", "Conversion requested to DOOR32."},  // the command line goes to upper case
               {"DOOR32.SYS", "Conversion requested to DOOR32.SYS."}};
  for (const Case& c : cases) {
    std::filesystem::remove_all(root / "d" / "DOOR");
    std::filesystem::create_directories(root / "d" / "DOOR");
    zr.screen.clear();
    EXPECT_EQ(zr.run(c.door_type), 0) << zr.screen;
    EXPECT_NE(zr.screen.find(c.shown), std::string::npos) << zr.screen;
    EXPECT_NE(zr.screen.find("Writing to D:\\DOOR\\\n                 DOOR32.SYS\n"), std::string::npos)
        << zr.screen;
    EXPECT_EQ(folder("DOOR"), std::vector<std::string>{"door32.sys"}) << c.door_type;
    EXPECT_EQ(read_file(root / "d" / "DOOR" / "door32.sys"), kSampleDoor32) << c.door_type;
  }
}

// As the doorway file it goes into the doorway folder after the door type's
// own files, and its name still shows on the console line of names.
TEST_F(Door32Run, DoorwayFileAfterTheDoorTypesFiles) {
  doorway_kind("DOOR32.SYS");
  EXPECT_EQ(zr.run("FORCE -D"), 0) << zr.screen;
  EXPECT_NE(zr.screen.find("DOOR32.SYS requested for DOORWAY operation"), std::string::npos) << zr.screen;
  EXPECT_NE(zr.screen.find("DOOR.SYSDOOR32.SYS\n"), std::string::npos) << zr.screen;
  EXPECT_EQ(folder("DOOR"), std::vector<std::string>{"DOOR.SYS"});
  EXPECT_EQ(folder("DOORWAY"), std::vector<std::string>{"door32.sys"});
  EXPECT_EQ(read_file(root / "d" / "DOORWAY" / "door32.sys"), kSampleDoor32);
}

TEST_F(Door32Run, DoorwayDoorTypeWritesItIntoTheDoorwayFolder) {
  doorway_kind("DOOR32.SYS");
  EXPECT_EQ(zr.run("DOORWAY"), 0) << zr.screen;
  EXPECT_NE(zr.screen.find("Writing to D:\\DOORWAY\\\n"), std::string::npos) << zr.screen;
  EXPECT_TRUE(folder("DOOR").empty());
  EXPECT_EQ(read_file(root / "d" / "DOORWAY" / "door32.sys"), kSampleDoor32);
}

// The doorway kind is used exactly as ZR.DAT holds it.
TEST_F(Door32Run, DoorwayKindInLowerCaseIsNoKind) {
  doorway_kind("door32.sys");
  EXPECT_EQ(zr.run("FORCE -D"), 1) << zr.screen;
  EXPECT_NE(zr.screen.find("Unrecognized File Format"), std::string::npos) << zr.screen;
  EXPECT_EQ(folder("DOOR"), std::vector<std::string>{"DOOR.SYS"});
  EXPECT_TRUE(folder("DOORWAY").empty());
}

}  // namespace
}  // namespace zr
