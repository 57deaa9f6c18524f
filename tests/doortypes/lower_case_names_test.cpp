// QVXCASE=lower (and QVXNATIVE=Y): the files a run writes into the output
// and doorway folders take lower-case names, and a copy in another case does not stay beside
// them. Runs on the sample BBS: drive C the host, drive D the door's folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/harness.hpp"
#include "textio/lines.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::crlf_lines;
using test::read_file;
using test::TempDir;
using test::write_file;
using Names = std::vector<std::string>;

struct LowerCaseNames : ::testing::Test {
  TempDir root;
  test::InProcessRun zr;

  void SetUp() override {
    test::make_sample_bbs(root / "c");
    fs::create_directories(root / "d" / "DOOR");
    fs::create_directories(root / "d" / "DOORWAY");
    zr.env.set("QVXDRIVES", "C=" + (root / "c").string() + ";D=" + (root / "d").string());
    zr.env.set("QVXIN", "C:\\PCB");
    zr.env.set("QVXOUT", "D:\\DOOR\\");
    zr.env.set("QVXERR", "D:\\");
  }

  void qvxcase(const std::optional<std::string>& value) {
    if (value) {
      zr.env.set("QVXCASE", *value);
    } else {
      zr.env.unset("QVXCASE");
    }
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

  Names folder(const std::string& name) const {
    Names names;
    for (const auto& e : fs::directory_iterator(root / "d" / name)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  void empty_folders() {
    for (const char* f : {"DOOR", "DOORWAY"}) {
      fs::remove_all(root / "d" / f);
      fs::create_directories(root / "d" / f);
    }
  }
};

TEST_F(LowerCaseNames, EveryFileOfTheRunInBothFolders) {
  struct Case {
    const char* tail;
    const char* doorway_kind;
    Names door;
    Names doorway;
    const char* names_line;  // the console line of names keeps the names as shown
  } cases[] = {
      {"FORCE", "DOOR.SYS", {"door.sys"}, {}, "DOOR.SYS\n"},
      {"DOOR32", "DOOR.SYS", {"door32.sys"}, {}, "DOOR32.SYS\n"},
      {"DOOR.SYS", "DOOR.SYS", {"door.sys"}, {}, "DOOR.SYS\n"},
      {"FORCE -D", "DOOR.SYS", {"door.sys"}, {"door.sys"}, "DOOR.SYS\n"},
      {"FORCE -D", "DOOR32.SYS", {"door.sys"}, {"door32.sys"}, "DOOR.SYSDOOR32.SYS\n"},
      {"DOOR32 -D", "DOOR.SYS", {"door32.sys"}, {"door.sys"}, "DOOR32.SYS\n"},
      {"BBSDEV", "DOOR.SYS", {"bbsdev.drp"}, {}, "BBSDEV.DRP\n"},
      {"FORCE -D", "BBSDEV.DRP", {"door.sys"}, {"bbsdev.drp"}, "DOOR.SYSBBSDEV.DRP\n"},
      {"DOORWAY", "DOOR.SYS", {}, {"door.sys"}, "DOOR.SYS\n"},
      // the names a door kit on a case-sensitive system opens
      {"RA", "DOOR.SYS", {"dorinfo1.def", "exitinfo.bbs"}, {}, "DORINFO1.DEF, EXITINFO.BBS\n"},
      {"TRIBBS -D", "EXITINFO.BBS", {"tribbs.sys"}, {"exitinfo.bbs"}, "TRIBBS.SYSEXITINFO.BBS\n"},
      {"EXITINFO.BBS -D", "TRIBBS.SYS", {"exitinfo.bbs"}, {"tribbs.sys"}, "EXITINFO.BBSTRIBBS.SYS\n"},
  };
  qvxcase("lower");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tail) + " / " + c.doorway_kind);
    empty_folders();
    doorway_kind(c.doorway_kind);
    zr.screen.clear();
    EXPECT_EQ(zr.run(c.tail), 0) << zr.screen;
    EXPECT_EQ(folder("DOOR"), c.door);
    EXPECT_EQ(folder("DOORWAY"), c.doorway);
    EXPECT_NE(zr.screen.find("                 " + std::string(c.names_line)), std::string::npos) << zr.screen;
  }
}

// A run without the setting left DOOR.SYS, something else left Door.Sys
// with another caller's lines; now only door.sys stays, and it is new.
TEST_F(LowerCaseNames, NoCopyOfAnEarlierCallersFileStays) {
  ASSERT_EQ(zr.run("FORCE"), 0) << zr.screen;
  ASSERT_EQ(folder("DOOR"), Names{"DOOR.SYS"});
  const std::string fresh = read_file(root / "d" / "DOOR" / "DOOR.SYS");

  qvxcase("lower");
  ASSERT_EQ(zr.run("FORCE"), 0) << zr.screen;
  EXPECT_EQ(folder("DOOR"), Names{"door.sys"});
  EXPECT_EQ(read_file(root / "d" / "DOOR" / "door.sys"), fresh);

  // An earlier caller's longer file under a mixed-case name is replaced whole.
  fs::remove(root / "d" / "DOOR" / "door.sys");
  TextLines stale;
  for (int i = 0; i < 60; ++i) stale.add("EARLIER CALLER");
  write_file(root / "d" / "DOOR" / "Door.Sys", stale.bytes());
  ASSERT_EQ(zr.run("FORCE"), 0) << zr.screen;
  EXPECT_EQ(folder("DOOR"), Names{"door.sys"});
  EXPECT_EQ(read_file(root / "d" / "DOOR" / "door.sys"), fresh);
}

// A text file ends up under exactly its lower-case name whatever stands in
// another case: a link there is removed as a link (what it leads to keeps
// its bytes), and no second copy of an earlier caller's file stays beside
// it, even when the lower-case name is already there. A record file in
// another case is left for the record rules (a link refused).
TEST_F(LowerCaseNames, LinksAndStaleCopiesInAnotherCaseNeverStay) {
  const fs::path door = root / "d" / "DOOR";
  const fs::path target = root / "elsewhere";
  write_file(target, "NOT THE RUN'S");
  const struct {
    const char* what;
    Names before;  // regular files made in DOOR ("@NAME" a link to the target)
  } cases[] = {
      {"a link in upper case", {"@DORINFO1.DEF"}},
      {"a link and a copy", {"@DORINFO1.DEF", "Dorinfo1.Def"}},
      {"the name there, a link beside it", {"dorinfo1.def", "@DORINFO1.DEF"}},
      {"the name a link, copies beside it", {"@dorinfo1.def", "DORINFO1.DEF", "DorInfo1.def"}},
      {"both files of the door type in upper case", {"@DORINFO1.DEF", "EXITINFO.BBS"}},
  };
  qvxcase("lower");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    empty_folders();
    for (const std::string& name : c.before) {
      if (name[0] == '@') {
        fs::create_symlink(target, door / name.substr(1));
      } else {
        write_file(door / name, "EARLIER CALLER\r\n");
      }
    }
    ASSERT_EQ(zr.run("RA"), 0) << zr.screen;
    EXPECT_EQ(folder("DOOR"), (Names{"dorinfo1.def", "exitinfo.bbs"}));
    EXPECT_FALSE(fs::is_symlink(door / "dorinfo1.def"));
    EXPECT_EQ(crlf_lines(read_file(door / "dorinfo1.def")).size(), 12u);
    EXPECT_EQ(read_file(target), "NOT THE RUN'S");
  }
}

// PCB14 and QUICKBBS after runs without the setting: the upper-case files of
// the earlier run take the lower-case names; USERS, written in place, keeps
// the records of other callers.
TEST_F(LowerCaseNames, Pcb14AndQuickbbsLeaveNoUpperCaseCopy) {
  ASSERT_EQ(zr.run("PCB14"), 0) << zr.screen;
  ASSERT_EQ(zr.run("QUICKBBS"), 0) << zr.screen;
  ASSERT_EQ(folder("DOOR"), (Names{"DORINFO1.DEF", "PCBOARD.DAT", "PCBOARD.SYS", "USERS"}));

  // Another caller's record 5 in the door's USERS must survive the renaming.
  const fs::path users = root / "d" / "DOOR" / "USERS";
  std::string records = read_file(users);
  records.resize(5 * 400, '\0');
  records.replace(4 * 400, 400, std::string(400, 'Q'));
  write_file(users, records);
  const std::string caller_record = records.substr(2 * 400, 400);

  qvxcase("lower");
  ASSERT_EQ(zr.run("PCB14"), 0) << zr.screen;
  ASSERT_EQ(zr.run("QUICKBBS"), 0) << zr.screen;
  EXPECT_EQ(folder("DOOR"), (Names{"dorinfo1.def", "pcboard.dat", "pcboard.sys", "users"}));
  const std::string kept = read_file(root / "d" / "DOOR" / "users");
  ASSERT_EQ(kept.size(), 5u * 400);
  EXPECT_EQ(kept.substr(4 * 400), std::string(400, 'Q'));  // the other caller's record
  EXPECT_EQ(kept.substr(2 * 400, 400), caller_record);     // the caller's, written again
  // PCBOARD.DAT still points at the files by the names the door asks for.
  const auto dat = crlf_lines(read_file(root / "d" / "DOOR" / "pcboard.dat"));
  EXPECT_NE(std::find(dat.begin(), dat.end(), "D:\\DOOR\\USERS"), dat.end());
}

// Only the file's own name changes case: the folder keeps its name on disk,
// and the paths written inside the files stay as held.
TEST_F(LowerCaseNames, PathsKeepTheirCase) {
  qvxcase("lower");
  zr.env.set("QVXOUT", "D:\\Door\\");
  ASSERT_EQ(zr.run("FORCE"), 0) << zr.screen;
  EXPECT_NE(zr.screen.find("Writing to D:\\Door\\\n"), std::string::npos) << zr.screen;
  EXPECT_TRUE(fs::is_directory(root / "d" / "DOOR"));
  ASSERT_EQ(folder("DOOR"), Names{"door.sys"});
  const auto lines = crlf_lines(read_file(root / "d" / "DOOR" / "door.sys"));
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[32], "D:\\Door\\");  // 33 main directory
  EXPECT_EQ(lines[33], "D:\\Door\\");  // 34 general directory
}

// A native door (QVXNATIVE=Y) opens the folders its files name as host
// paths: DOOR.SYS lines 33-34 and GAPBBS.CNF's two directories (the output
// folder), SFDOORS.DAT line 9 (the input folder), each ending in '/', in the
// case the folders have on disk. A DOS door's files keep the DOS texts.
TEST_F(LowerCaseNames, NativeDoorReadsHostPaths) {
  zr.env.set("QVXOUT", "D:\\Door\\");
  const std::string door = fs::canonical(root / "d" / "DOOR").string() + "/";
  const std::string pcb = fs::canonical(root / "c" / "PCB").string() + "/";
  const auto text_lines = [&](const char* name) { return crlf_lines(read_file(root / "d" / "DOOR" / name)); };
  for (const bool native : {false, true}) {
    SCOPED_TRACE(native ? "QVXNATIVE=Y" : "unset");
    if (native) {
      zr.env.set("QVXNATIVE", "Y");
    } else {
      zr.env.unset("QVXNATIVE");
    }
    const std::string out = native ? door : "D:\\Door\\";
    empty_folders();
    ASSERT_EQ(zr.run("GAP"), 0) << zr.screen;
    const auto lines = text_lines(native ? "door.sys" : "DOOR.SYS");
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(lines[32], out);  // 33 main directory
    EXPECT_EQ(lines[33], out);  // 34 general directory
    const std::string cnf = read_file(root / "d" / "DOOR" / (native ? "gapbbs.cnf" : "GAPBBS.CNF"));
    ASSERT_EQ(cnf.size(), 220u);
    const std::string field = out.substr(0, 26) + std::string(26 - std::min<std::size_t>(out.size(), 26), ' ');
    EXPECT_EQ(cnf.substr(168, 26), field);  // main directory, 26 bytes
    EXPECT_EQ(cnf.substr(194, 26), field);  // general directory
    ASSERT_EQ(zr.run("SPITFIRE"), 0) << zr.screen;
    const auto sfdoors = text_lines(native ? "sfdoors.dat" : "SFDOORS.DAT");
    ASSERT_GE(sfdoors.size(), 9u);
    EXPECT_EQ(sfdoors[8], native ? pcb : "C:\\PCB\\");  // 9 system directory
  }
}

// QVXCASE "lower" in any case, blanks around it aside, selects the
// lower-case names, and so does QVXNATIVE "Y" (a native door), compared the
// same way. Unset, or any other value: the names the writers give, and a
// file already there in another case is written under its own name.
TEST_F(LowerCaseNames, LowerInAnyCaseAnyOtherValueChangesNothing) {
  const struct {
    std::optional<std::string> value;
    bool lower;
    const char* variable = "QVXCASE";
  } cases[] = {
      {"lower", true},       {"LOWER", true},  {"Lower", true},     {" lower ", true}, {"lower  ", true},
      {std::nullopt, false}, {"", false},      {"upper", false},    {"lowercase", false}, {"lo wer", false},
      {"Y", true, "QVXNATIVE"}, {" y ", true, "QVXNATIVE"}, {"yes", false, "QVXNATIVE"}, {"N", false, "QVXNATIVE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + " " + (c.value ? '"' + *c.value + '"' : std::string("unset")));
    qvxcase(std::nullopt);
    zr.env.unset("QVXNATIVE");
    if (std::string_view(c.variable) == "QVXCASE") {
      qvxcase(c.value);
    } else {
      zr.env.set(c.variable, *c.value);
    }
    empty_folders();
    doorway_kind("DOOR32.SYS");
    ASSERT_EQ(zr.run("FORCE -D"), 0) << zr.screen;
    EXPECT_EQ(folder("DOOR"), Names{c.lower ? "door.sys" : "DOOR.SYS"});
    EXPECT_EQ(folder("DOORWAY"), Names{"door32.sys"});  // that format's own name
    if (c.lower) continue;

    fs::remove(root / "d" / "DOOR" / "DOOR.SYS");
    write_file(root / "d" / "DOOR" / "Door.Sys", "");
    ASSERT_EQ(zr.run("FORCE"), 0) << zr.screen;
    EXPECT_EQ(folder("DOOR"), Names{"Door.Sys"});
    EXPECT_EQ(crlf_lines(read_file(root / "d" / "DOOR" / "Door.Sys")).size(), 52u);
  }
}

}  // namespace
}  // namespace zr
