// The emulation files written by whole runs on the sample BBS, each door
// type typed as the output kind itself, into a folder of their own.
#include <gtest/gtest.h>

#include "support/template_check.hpp"
#include "support/harness.hpp"

namespace zr::test {
namespace {

// Runs the whole program in process for one typed door type, then checks the exit code, the
// console text and the files left on disk. Setup maps three temporary folders to drives C:, D: and
// E: for the host, the output and the error log. A test may change the environment, ZR.DAT or the
// output folder, but must do so before the run, which reads them. Stop cases also check what must
// not have happened.
class EmulationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    make_sample_bbs(bbs.path());
    run.env.set("QVXDRIVES", "C=" + bbs.path().string() + ";D=" + out.path().string() + ";E=" + errors.path().string());
    run.env.set("QVXIN", "C:\\PCB");
    run.env.set("QVXOUT", "D:\\");
    run.env.set("QVXERR", "E:\\");
  }

  // What the console showed on the line of file names and after it.
  std::string after_writing_to() const {
    // The searched text is 14 characters long, so at + 14 starts just behind its backslash. A
    // failed EXPECT does not leave the function, hence the test for npos below: npos + 14 would
    // wrap round to 13 and return unrelated text.
    const auto at = run.screen.find("Writing to D:\\");
    EXPECT_NE(at, std::string::npos) << run.screen;
    return at == std::string::npos ? std::string() : run.screen.substr(at + 14);
  }

  std::string error_log() const { return read_file(errors / "ERRORS.QVX"); }

  // ZR.DAT line 5, the locked rate.
  void lock_rate(const std::string& rate) {
    auto lines = crlf_lines(read_file(bbs / "PCB" / "ZR.DAT"));
    ASSERT_EQ(lines.size(), 8u);
    lines[4] = rate;
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    write_file(bbs / "PCB" / "ZR.DAT", bytes);
  }

  // Declared before run, so the folder objects are destroyed after it.
  TempDir bbs, out, errors;
  InProcessRun run;
};

TEST_F(EmulationRun, RbbsPcDef15) {
  ASSERT_EQ(run.run("RBBS-PC.DEF(15)"), 0) << run.screen;
  EXPECT_NE(after_writing_to().find("RBBS-PC.DEF"), std::string::npos);
  const auto lines = crlf_lines(read_file(out / "RBBS-PC.DEF"));
  ASSERT_EQ(lines.size(), 10u);
  // ZR.DAT's sysop and board; every path stays on C: though the file is on D:.
  EXPECT_EQ(lines[0],
            R"("CC","RBBS-PC","CPC15","SAM","SYSOP",1,800,2200,72,1,1,"99",0,6,0,0,0,)"
            R"("C:MENU1","C:MENU2","C:MENU3","C:MENU4","C:MENU5","C:CONFERENCE",0,-1,0,23,19,-1,"C:")");
  EXPECT_EQ(lines[1].substr(0, 13), R"("C:MESSAGES",)");
  EXPECT_EQ(lines[5], R"(5,0,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,0,5,0,0,0,"THE SAMPLE BOARD",0,0,"  ","1200")");
  // Counts the folder's entries: the run may leave nothing beside the one file.
  EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
}

TEST_F(EmulationRun, Messages16OverALongerFileKeepsItsTail) {
  // Three records of 256 bytes filled with 1, 2 and 3, so any overwritten or shifted byte behind
  // the first record shows.
  std::string old;
  for (char fill : {'1', '2', '3'}) old += std::string(256, fill);
  write_file(out / "MESSAGES", old);

  ASSERT_EQ(run.run("MESSAGES(16)"), 0) << run.screen;
  EXPECT_NE(after_writing_to().find("MESSAGES"), std::string::npos);
  const std::string file = read_file(out / "MESSAGES");
  ASSERT_EQ(file.size(), 768u);
  // The writer replaces only bytes 0 to 255 in place; truncating the file on opening would lose
  // the other 512.
  EXPECT_EQ(file.substr(256), old.substr(256)) << "records 2 and 3 unchanged";

  // Offsets count from 0 within the record. The flags are two characters each, so the rate code,
  // seventh from 159, stands at 171. Bytes 200 to 232 and those from 237 on are not compared here.
  struct Field {
    std::size_t offset;
    std::string bytes;
    const char* what;
  } fields[] = {
      {0, std::string(128, ' '), "blanks"},
      {128, "JOHN Q PUBLIC                  ", "the caller, 31 bytes"},
      {159, "-1 0 0 0-1-1-4 0", "flags, eight bits, code -4 for the host's \"2400 \""},
      {175, "   00", "zeros"},
      {180, "02 0A-1", "graphics, not the sysop, A, screen on"},
      {187, "2400 ", "the rate, blank-filled to the field"},
      {192, "20:17:00", "the time of this call"},
      {233, " 0 0", "remote"},
  };
  for (const auto& f : fields) EXPECT_EQ(file.substr(f.offset, f.bytes.size()), f.bytes) << f.what;
}

TEST_F(EmulationRun, PcboardDat14PointsIntoTheOutputFolder) {
  // Taken before the run, because the output has the same name as the host's own file and must not
  // land on it.
  const std::string host_dat = read_file(bbs / "PCB" / "PCBOARD.DAT");
  ASSERT_EQ(run.run("PCBOARD.DAT(14)"), 0) << run.screen;
  EXPECT_NE(after_writing_to().find("PCBOARD.DAT"), std::string::npos);
  const auto lines = crlf_lines(read_file(out / "PCBOARD.DAT"));
  ASSERT_EQ(lines.size(), 151u);
  // Each entry starts at a line counted from 1 and covers as many lines as it lists: the one at 52
  // checks 52 to 54, the last of them empty.
  expect_lines(lines, {
                          {1, {"*** PCBoard Version 14.0 data file ***", "SAM", "QVXSYSOP"}, "heading, sysop, password"},
                          {24, times(5, "D:\\"), "host folders"},
                          {29, {"D:\\USERS", "D:\\CALLER"}, "user file and callers log in D:"},
                          {50, {"D:\\GROUP"}, "last host file"},
                          {52, {"COM2", "2400", ""}, "port, rate without padding, not locked"},
                          {58, {"-1", "0"}, "ZR.DAT handshake H"},
                          {66, {"20:17:05", "20:17:05"}, "time of day"},
                          {94, {"THE SAMPLE BOARD", "D:\\PCBVIEW.BAT"}, "board, viewer"},
                          {107, {"SAM"}, "sysop again"},
                      });
  EXPECT_EQ(read_file(bbs / "PCB" / "PCBOARD.DAT"), host_dat) << "the host's own file is untouched";
}

TEST_F(EmulationRun, SysopPasswordSettingGoesIntoTheFileOnly) {
  run.env.set("QVXSYSPW", "TOPSECRT");
  ASSERT_EQ(run.run("PCBOARD.DAT(14)"), 0) << run.screen;
  EXPECT_EQ(crlf_lines(read_file(out / "PCBOARD.DAT"))[2], "TOPSECRT");
  EXPECT_EQ(run.screen.find("TOPSECRT"), std::string::npos);
}

TEST_F(EmulationRun, SysopPasswordNotInTheFailureReport) {
  run.env.set("QVXSYSPW", "TOPSECRT");
  // Replaces the folder given in SetUp with one that was never created, so the run has to fail and
  // report it.
  run.env.set("QVXOUT", "D:\\MISSING\\");
  EXPECT_EQ(run.run("PCBOARD.DAT(14)"), 1);
  EXPECT_NE(run.screen.find("PCBOARD.DAT(14)"), std::string::npos) << run.screen;
  EXPECT_EQ(run.screen.find("TOPSECRT"), std::string::npos);
  const std::string log = error_log();
  // Finding the door type proves that a report was written; without that, the missing password
  // would prove nothing.
  EXPECT_NE(log.find("PCBOARD.DAT(14)"), std::string::npos) << log;
  EXPECT_EQ(log.find("TOPSECRT"), std::string::npos);
}

TEST_F(EmulationRun, UndefinedRateStopsBeforeMessagesIsTouched) {
  // 14400 has no rate code, so the record cannot be built.
  lock_rate("14400");
  const std::string old(512, 'M');
  write_file(out / "MESSAGES", old);
  EXPECT_EQ(run.run("MESSAGES(15)"), 1);
  const std::string shown = after_writing_to();
  EXPECT_NE(shown.find("Undefined Baud Rate\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("MESSAGES"), std::string::npos) << "no name before the stop: " << shown;
  EXPECT_EQ(run.screen.find("Thank you"), std::string::npos) << "no closing";
  // The old 512 bytes must survive whole, so the rate has to be checked before the file is
  // changed.
  EXPECT_EQ(read_file(out / "MESSAGES"), old);
  EXPECT_NE(error_log().find("Undefined Baud Rate"), std::string::npos);
}

TEST_F(EmulationRun, LockedRate2400IsCodeMinusFour) {
  lock_rate("2400");
  ASSERT_EQ(run.run("MESSAGES(15)"), 0) << run.screen;
  const std::string file = read_file(out / "MESSAGES");
  // With no earlier MESSAGES in the folder, the file is exactly one record.
  ASSERT_EQ(file.size(), 256u);
  EXPECT_EQ(file.substr(171, 2), "-4");
  EXPECT_EQ(file.substr(187, 4), "2400");
  // Ten characters of date and five of time, with nothing between them.
  EXPECT_EQ(file.substr(203, 15), "12-22-202620:17");
}

}  // namespace
}  // namespace zr::test
