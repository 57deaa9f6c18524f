// Whole runs on the sample BBS: the door types that write the drop files.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/pcboard_sys.hpp"
#include "support/harness.hpp"
#include "support/sample_door_types.hpp"
#include "textio/lines.hpp"
#include "textio/record.hpp"

namespace zr {
namespace {

using test::crlf_lines;
using test::read_file;
using test::write_file;
namespace fs = std::filesystem;

// The sample BBS on drive C, an empty drive D for the drop files.
class DropFilesARun : public ::testing::Test {
 protected:
  void SetUp() override {
    test::make_sample_bbs(c_drive());
    fs::create_directories(d_drive());
    run_.env.set("QVXDRIVES", "C=" + c_drive().string() + ";D=" + d_drive().string());
    run_.env.set("QVXIN", "C:\\PCB");
    run_.env.set("QVXOUT", "D:\\");
    run_.env.set("QVXERR", "D:\\");
  }

  fs::path c_drive() const { return root_ / "c"; }
  fs::path d_drive() const { return root_ / "d"; }

  // One field of the caller's PCBOARD.SYS changed.
  void set_pcboard_sys(const Field& field, const std::string& text) {
    const fs::path p = c_drive() / "PCB" / "PCBOARD.SYS";
    Record r(read_file(p));
    r.put_text(field, text);
    write_file(p, r.bytes());
  }

  // ZR.DAT with a locked rate (line 5) and a doorway kind (line 8).
  void set_zr_dat(const std::string& locked_baud, const std::string& doorway_kind) {
    TextLines f;
    f.add("THE SAMPLE BOARD").add("SAM").add("SYSOP").add("COM2").add(locked_baud).add("H");
    f.add("D:\\DOORWAY\\").add(doorway_kind);
    write_file(c_drive() / "PCB" / "ZR.DAT", f.bytes());
  }

  // Names of the files in a folder of drive D.
  std::vector<std::string> files_in(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The console line of file names, after "Writing to D:\".
  std::string names_line() const {
    auto at = run_.screen.find("Writing to D:\\");
    if (at == std::string::npos) return "(no Writing to line)";
    auto begin = run_.screen.find('\n', at) + 1;
    auto end = run_.screen.find('\n', begin);
    std::string line = run_.screen.substr(begin, end - begin);
    return line.substr(line.find_first_not_of(' '));
  }

  test::TempDir root_;
  test::InProcessRun run_;
};

TEST_F(DropFilesARun, EveryDoorTypeWritesItsFile) {
  for (const test::SampleDoorType& k : test::kSampleDoorTypes) {
    if (k.name_line == 0) continue;
    SCOPED_TRACE(k.keyword);
    const test::SampleFile& file = k.files.front();
    fs::remove_all(d_drive());
    fs::create_directories(d_drive());
    run_.screen.clear();
    ASSERT_EQ(run_.run(k.keyword), 0) << run_.screen;
    EXPECT_EQ(files_in(d_drive()), k.file_names());
    const auto lines = crlf_lines(read_file(d_drive() / file.name));
    ASSERT_EQ(lines.size(), file.lines);
    EXPECT_EQ(lines[k.name_line - 1], k.name);
    EXPECT_EQ(names_line(), k.names);
  }
}

// The sample caller is remote at the host's "2400 ": coded, not stopped, and
// written without the field's padding.
TEST_F(DropFilesARun, FiveCharacterRateIsCoded) {
  ASSERT_EQ(run_.run("WC2"), 0) << run_.screen;
  const auto lines = crlf_lines(read_file(d_drive() / "CALLINFO.BBS"));
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[1], "0");       // rate code of 2400
  EXPECT_EQ(lines[27], "REMOTE");
  EXPECT_EQ(lines[30], "2400");  // the rate, no trailing blank
  EXPECT_EQ(lines[33], "12/22/26 21:12");  // 20:17 plus 55 minutes
}

TEST_F(DropFilesARun, UndefinedRateStopsTheRunAndKeepsEarlierFiles) {
  set_pcboard_sys(pcboard_sys14::connect_speed, "14400");
  set_zr_dat("", "CALLINFO.BBS(WC2)");
  fs::create_directories(d_drive() / "DOORWAY");
  const std::string stale = "AN EARLIER CALLER\r\n";
  write_file(d_drive() / "DOORWAY" / "CALLINFO.BBS", stale);

  // DOOR.SYS first, then the doorway CALLINFO.BBS meets the rate.
  EXPECT_EQ(run_.run("FORCE -D"), 1);
  EXPECT_EQ(crlf_lines(read_file(d_drive() / "DOOR.SYS")).size(), 52u);
  EXPECT_EQ(read_file(d_drive() / "DOORWAY" / "CALLINFO.BBS"), stale);
  EXPECT_EQ(names_line(), "DOOR.SYSUndefined Baud Rate");
  EXPECT_EQ(run_.screen.find("Thank you"), std::string::npos);  // no closing
  EXPECT_NE(read_file(d_drive() / "ERRORS.QVX").find("Undefined Baud Rate\r\n"), std::string::npos);
}

TEST_F(DropFilesARun, UndefinedLockedRateWritesNothing) {
  set_zr_dat("14400", "DOOR.SYS");
  EXPECT_EQ(run_.run("GENESIS"), 1);
  EXPECT_EQ(files_in(d_drive()), std::vector<std::string>{"ERRORS.QVX"});
  EXPECT_EQ(names_line(), "Undefined Baud Rate");
}

TEST_F(DropFilesARun, LockedRateIsCoded) {
  set_zr_dat("19200", "DOOR.SYS");
  ASSERT_EQ(run_.run("WC"), 0) << run_.screen;
  const auto lines = crlf_lines(read_file(d_drive() / "CALLINFO.BBS"));
  EXPECT_EQ(lines[1], "4");
  EXPECT_EQ(lines[30], "19200");
}

// A local caller's CHAIN.TXT rate "KB" is what the doorway DOOR.SYS carries.
TEST_F(DropFilesARun, LocalChainTxtRateReachesTheDoorwayDoorSys) {
  set_pcboard_sys(pcboard_sys14::connect_speed, "Local");
  fs::create_directories(d_drive() / "DOORWAY");
  ASSERT_EQ(run_.run("WWIV -D"), 0) << run_.screen;

  const auto chain = crlf_lines(read_file(d_drive() / "CHAIN.TXT"));
  ASSERT_EQ(chain.size(), 30u);
  EXPECT_EQ(chain[14], "0");   // 15 local
  EXPECT_EQ(chain[19], "KB");  // 20 rate
  EXPECT_EQ(chain[20], "0");   // 21 port

  const auto door = crlf_lines(read_file(d_drive() / "DOORWAY" / "DOOR.SYS"));
  ASSERT_EQ(door.size(), 52u);
  EXPECT_EQ(door[0], "COM0:");
  EXPECT_EQ(door[1], "KB");
  EXPECT_EQ(door[4], "KB");
  EXPECT_EQ(names_line(), "CHAIN.TXT");  // DOOR.SYS is not shown as the doorway file
}

// The node: "-N" when it names one, else the host's node byte unless that is
// a blank (a board without nodes), else 1. DOOR.SYS line 4 carries it as a
// number; the DORINFOx.DEF name keeps to eight characters up to node 35.
TEST_F(DropFilesARun, NodeFromTheCommandLineOrTheHost) {
  const std::string blank = " ";
  struct Case {
    const char* option;  // after the door type
    std::string node_byte;
    const char* node;     // DOOR.SYS line 4
    const char* dorinfo;  // the file EIS writes
  } cases[] = {
      {"-N2", blank, "2", "DORINFO2.DEF"},              // -N on a board without nodes
      {"-N2", "\x03", "2", "DORINFO2.DEF"},            // -N wins over the node byte
      {"-N", blank, "1", "DORINFO1.DEF"},               // bare -N: as if not given
      {"-N", "\x03", "3", "DORINFO3.DEF"},             //   so the node byte decides
      {"", blank, "1", "DORINFO1.DEF"},                 // neither: node 1
      {"", "\x03", "3", "DORINFO3.DEF"},               // the node byte of a multi-node host
      {"-N9", blank, "9", "DORINFO9.DEF"},              // the last digit
      {"-N10", blank, "10", "DORINFOA.DEF"},            // 10 to 35 are the letters A to Z
      {"-N12", "\x03", "12", "DORINFOC.DEF"},
      {"-N35", blank, "35", "DORINFOZ.DEF"},
      {"-N36", blank, "36", "DORINFO36.DEF"},           // from 36 up no DOS name exists
      {"", "\x0c", "12", "DORINFOC.DEF"},              // node byte 12
      {"", "$", "36", "DORINFO36.DEF"},                 // node byte 36
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.option) + " node byte " + std::to_string(static_cast<unsigned char>(k.node_byte[0])));
    set_pcboard_sys(pcboard_sys14::node, k.node_byte);
    fs::remove_all(d_drive());
    fs::create_directories(d_drive());
    run_.screen.clear();
    ASSERT_EQ(run_.run(std::string("EIS ") + k.option), 0) << run_.screen;
    EXPECT_EQ(files_in(d_drive()), std::vector<std::string>{k.dorinfo});
    EXPECT_EQ(names_line(), k.dorinfo);
    ASSERT_EQ(run_.run(std::string("FORCE ") + k.option), 0) << run_.screen;
    EXPECT_EQ(crlf_lines(read_file(d_drive() / "DOOR.SYS")).at(3), k.node);
  }
}

// RA: DORINFO1.DEF beside EXITINFO.BBS on every node, the DORINFO file the
// node's own name would have and EXITINFO.BBS alone when named alone; an
// earlier, longer EXITINFO.BBS (a 2363-byte one of another board) is
// replaced by exactly the 903 bytes, not overwritten at its start.
TEST_F(DropFilesARun, ExitinfoWithItsDorinfo1OnEveryNode) {
  const fs::path exitinfo = d_drive() / "EXITINFO.BBS";
  std::string written;
  for (const char* node : {"", "-N2"}) {
    SCOPED_TRACE(node);
    fs::remove_all(d_drive());
    fs::create_directories(d_drive());
    write_file(exitinfo, std::string(2363, '\xAA'));
    run_.screen.clear();
    ASSERT_EQ(run_.run(std::string("RA ") + node), 0) << run_.screen;
    EXPECT_EQ(files_in(d_drive()), (std::vector<std::string>{"DORINFO1.DEF", "EXITINFO.BBS"}));
    EXPECT_EQ(names_line(), "DORINFO1.DEF, EXITINFO.BBS");
    EXPECT_EQ(crlf_lines(read_file(d_drive() / "DORINFO1.DEF")).size(), 12u);
    written = read_file(exitinfo);
    ASSERT_EQ(written.size(), 903u);
    EXPECT_EQ(written.find('\xAA'), std::string::npos);
    EXPECT_EQ(written.substr(241, 14), "\x0dJOHN Q PUBLIC");
  }
  fs::remove_all(d_drive());
  fs::create_directories(d_drive());
  ASSERT_EQ(run_.run("EXITINFO.BBS -N2"), 0) << run_.screen;
  EXPECT_EQ(files_in(d_drive()), std::vector<std::string>{"EXITINFO.BBS"});
  EXPECT_EQ(read_file(exitinfo), written);
}

TEST_F(DropFilesARun, SysopAndSevenBitLine) {
  set_pcboard_sys(pcboard_sys14::full_name, "SAM SYSOP");
  set_pcboard_sys(pcboard_sys14::graphics, "7");
  ASSERT_EQ(run_.run("SRE"), 0) << run_.screen;
  EXPECT_EQ(crlf_lines(read_file(d_drive() / "DOORFILE.SR"))[0], "SYSOP");
  ASSERT_EQ(run_.run("WWIV"), 0) << run_.screen;
  const auto chain = crlf_lines(read_file(d_drive() / "CHAIN.TXT"));
  EXPECT_EQ(chain[11], "1");    // sysop
  EXPECT_EQ(chain[13], "0");    // graphics mode 7 is not graphics
  EXPECT_EQ(chain[29], "7E1");  // line settings
  ASSERT_EQ(run_.run("EIS"), 0) << run_.screen;
  EXPECT_EQ(crlf_lines(read_file(d_drive() / "DORINFO1.DEF"))[4], "2400 BAUD,E,7,1");
}

// CURRUSER.BBS shows its name like the other writers, the doorway file too.
TEST_F(DropFilesARun, CurruserNameShownAsDoorwayFile) {
  set_zr_dat("", "CURRUSER.BBS");
  fs::create_directories(d_drive() / "DOORWAY");
  ASSERT_EQ(run_.run("RYBBS -D"), 0) << run_.screen;
  EXPECT_EQ(names_line(), "CURRUSER.BBSCURRUSER.BBS");
  EXPECT_EQ(crlf_lines(read_file(d_drive() / "DOORWAY" / "CURRUSER.BBS")).size(), 14u);
}

}  // namespace
}  // namespace zr
