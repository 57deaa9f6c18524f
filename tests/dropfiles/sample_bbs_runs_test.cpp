// Whole runs on the sample BBS: every door type's files, and the small
// files (GAPBBS.CNF, INFO.BBS, BBSINFO.OO, OPENDOOR.SYS, SFDOORS.DAT and
// USERINFO.TXT) line by line.
#include <gtest/gtest.h>

#include "support/harness.hpp"
#include "support/sample_door_types.hpp"

namespace zr::test {
namespace {

struct DropFilesBRun : ::testing::Test {
  TempDir drive_c;
  InProcessRun run;

  void SetUp() override {
    make_sample_bbs(drive_c.path());
    fs::create_directories(drive_c / "DOORS");
    run.env.set("QVXDRIVES", "C=" + drive_c.path().string());
    run.env.set("QVXIN", "C:\\PCB");
    run.env.set("QVXOUT", "C:\\DOORS");
    run.env.set("QVXERR", "C:\\PCB");
  }

  fs::path out(const std::string& name) const { return drive_c / "DOORS" / name; }
};

TEST_F(DropFilesBRun, EachDoorTypeWritesItsFiles) {
  for (const SampleDoorType& c : kSampleDoorTypes) {
    SCOPED_TRACE(c.keyword);
    for (const auto& f : c.files) fs::remove(out(f.name));
    run.screen.clear();
    EXPECT_EQ(run.run(c.keyword), 0) << run.screen;
    EXPECT_NE(run.screen.find("Conversion requested to " + std::string(c.shown) + "."), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find(c.names), std::string::npos) << run.screen;
    for (const auto& f : c.files) {
      ASSERT_TRUE(fs::exists(out(f.name))) << f.name;
      const std::string bytes = read_file(out(f.name));
      if (f.lines == 0) {
        EXPECT_EQ(bytes.size(), f.bytes) << f.name;
      } else {
        EXPECT_EQ(crlf_lines(bytes).size(), f.lines) << f.name;
      }
    }
  }
  EXPECT_FALSE(fs::exists(drive_c / "PCB" / "ERRORS.QVX"));
}

// The sample's caller as the small files carry him: JOHN Q PUBLIC, remote on
// COM2 at 2400, 45 minutes and 10 added.
TEST_F(DropFilesBRun, SampleCallerInTheSmallFiles) {
  ASSERT_EQ(run.run("OO"), 0) << run.screen;
  const std::vector<std::string> bbsinfo = {
      "JOHN Q PUBLIC",  // 1 caller name
      "2",              // 2 port digit
      "2400",           // 3 connect rate, no trailing blank
      "55",             // 4 minutes left
  };
  EXPECT_EQ(crlf_lines(read_file(out("BBSINFO.OO"))), bbsinfo);

  ASSERT_EQ(run.run("MGW"), 0) << run.screen;
  const std::vector<std::string> userinfo = {
      "JOHN Q PUBLIC",  // 1 caller name
      "2400",           // 2 connect rate
      "8",              // 3 data bits
      "3300",           // 4 seconds left
      "2",              // 5 port digit
  };
  EXPECT_EQ(crlf_lines(read_file(out("USERINFO.TXT"))), userinfo);
}

TEST_F(DropFilesBRun, GapbbsCnfWrittenInPlaceOverALongerFile) {
  std::string old(500, '\0');
  for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<char>('a' + i % 26);
  write_file(out("GAPBBS.CNF"), old);

  ASSERT_EQ(run.run("GAP"), 0) << run.screen;
  const std::string now = read_file(out("GAPBBS.CNF"));
  ASSERT_EQ(now.size(), 500u);
  EXPECT_EQ(now.substr(0, 16), "THE SAMPLE BOARD");
  EXPECT_EQ(now.substr(168, 26), "C:\\DOORS\\" + std::string(17, ' '));
  EXPECT_EQ(now.substr(194, 26), "C:\\DOORS\\" + std::string(17, ' '));
  EXPECT_EQ(now.substr(220), old.substr(220));
}

TEST_F(DropFilesBRun, SysopPasswordGoesIntoTheRecordOnly) {
  const std::string secret = "Zq9-Secret";
  run.env.set("QVXSYSPW", secret);
  ASSERT_EQ(run.run("GAP"), 0) << run.screen;
  EXPECT_EQ(read_file(out("GAPBBS.CNF")).substr(16, 13), secret + "   ");
  EXPECT_EQ(run.screen.find(secret), std::string::npos);
  EXPECT_EQ(read_file(out("DOOR.SYS")).find(secret), std::string::npos);
}

TEST_F(DropFilesBRun, DoorwayFileShownAfterTheList) {
  // ZR.DAT names the doorway file; these writers show their name there too,
  // directly after the last name of the list.
  std::string zr = read_file(drive_c / "PCB" / "ZR.DAT");
  const std::string from = "D:\\DOORWAY\\\r\nDOOR.SYS\r\n";
  const auto at = zr.find(from);
  ASSERT_NE(at, std::string::npos);
  zr.replace(at, from.size(), "C:\\DOORWAY\\\r\nINFO.BBS\r\n");
  write_file(drive_c / "PCB" / "ZR.DAT", zr);
  fs::create_directories(drive_c / "DOORWAY");

  ASSERT_EQ(run.run("SPITFIRE -D"), 0) << run.screen;
  EXPECT_NE(run.screen.find("SFDOORS.DATINFO.BBS"), std::string::npos) << run.screen;
  EXPECT_EQ(crlf_lines(read_file(drive_c / "DOORWAY" / "INFO.BBS")).size(), 10u);
}

}  // namespace
}  // namespace zr::test
