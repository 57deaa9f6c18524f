#include "run/failure_report.hpp"

#include <gtest/gtest.h>

#include "support/memory_files.hpp"
#include "support/memory_run.hpp"

namespace zr {
namespace {

TEST(FailureMessage, ErrorNumberWithSignPositionAndSection) {
  // A numbered failure is worded from its number and section; one made with_message keeps its
  // words and ignores the section.
  EXPECT_EQ(failure_message(Failure(62), "READ-DAT"), "ERROR #  62 in sub READ-DAT .");
  EXPECT_EQ(failure_message(Failure(76), "DOOR.SYS"), "ERROR #  76 in sub DOOR.SYS .");
  EXPECT_EQ(failure_message(Failure::with_message("Unrecognized File Format"), "TYPE-DEFINE"),
            "Unrecognized File Format");
}

// The box is 80 columns with a border on each side, so 78 are left. The message's column is (80 -
// length) / 2 with halves going to the even number, less 1 for the border: length 29 gives 25.5,
// so 26, and 25 blanks before; the other 78 - 25 - 29 = 24 come after.
TEST(FailureBox, MessageCentringHalvesToEven) {
  struct Case {
    std::size_t length;
    int before;
    int after;
  } cases[] = {
      {24, 27, 27},  // "Unrecognized File Format"
      {44, 17, 17},  // "Too Many Undelimeted Command Line Parameters"
      {29, 25, 24},  // p = 26: 25.5 goes to the even 26
      {27, 25, 26},  // p = 26: 26.5 goes to 26
      {78, 0, 0},
  };
  for (const auto& c : cases) {
    Centring got = centre_in_box(c.length);
    EXPECT_EQ(got.before, c.before) << c.length;
    EXPECT_EQ(got.after, c.after) << c.length;
    // Whatever the rounding, borders, blanks and message must fill the row exactly.
    EXPECT_EQ(1 + got.before + static_cast<int>(c.length) + got.after + 1, 80);
  }
}

// The sysop's line for each kind of failure: the file's place in the run
// gives the hint, the reason its own fix where there is one.
TEST(SysopLine, WhatFailedWhereAndWhatToDo) {
  TextConsole console(ConsoleMode{}, [](std::string_view) {});
  test::FakeClock clock(test::kRunMoment);
  MapEnvironment env;
  test::MemoryFiles files;
  NullSerialPort serial;
  Platform os{console, clock, env, files, serial};
  RunContext ctx{os, CallerRecord{}};
  ctx.settings.input_path = "C:\\PCB\\";
  ctx.settings.output_path = "D:\\";
  ctx.user_directory = "C:\\PCB\\MAIN\\";

  // A failure on a file, as the file layer would report it. The host path is added in brackets
  // only where it is given and differs from the DOS path, which the first two cases show.
  const auto on = [](int number, const char* action, const char* dos, const char* host = "") {
    Failure f(number);
    f.on_file(action, dos, host);
    return f;
  };
  struct Case {
    // The section matters to the hint, but the file can outweigh it: ERRORS.QVX points to QVXERR
    // even when DOOR.SYS was being written.
    const char* section;
    Failure failure;
    const char* line;
  } cases[] = {
      {"READ-DAT", on(err::path_not_found, "open", "C:\\PCBX\\ZR.DAT", "/srv/bbs/PCBX/ZR.DAT"),
       "cannot open C:\\PCBX\\ZR.DAT (/srv/bbs/PCBX/ZR.DAT): no such folder; check the input path or QVXIN"},
      {"READ-DAT", on(err::file_not_found, "open", "C:\\PCB\\MAIN\\USERS", "C:\\PCB\\MAIN\\USERS"),
       "cannot open C:\\PCB\\MAIN\\USERS: no such file; check line 29 of PCBOARD.DAT, which names the folder of USERS"},
      {"READ-DAT", on(err::permission_denied, "read", "C:\\PCB\\PCBOARD.SYS"),
       "cannot read C:\\PCB\\PCBOARD.SYS: permission denied; let the user zr runs as read it"},
      {"VAR-FILL", on(err::disk_full, "write", "C:\\PCB\\ACTIVITY.QVX"),
       "cannot write C:\\PCB\\ACTIVITY.QVX: the disk is full; free some space on that disk"},
      {"DOOR.SYS", on(err::path_not_found, "open", "D:\\X\\DOOR.SYS"),
       "cannot open D:\\X\\DOOR.SYS: no such folder; check the output path or QVXOUT"},
      {"DOOR.SYS", on(err::device_io, "append to", "E:\\ERRORS.QVX"),
       "cannot append to E:\\ERRORS.QVX: device input/output error; check the disk or device it is on"},
      {"DOOR.SYS", on(err::path_not_found, "open", "E:\\ERRORS.QVX"),
       "cannot open E:\\ERRORS.QVX: no such folder; check QVXERR, the error log's folder"},
      {"DOOR.SYS", Failure(err::overflow),
       "a number too large in DOOR.SYS (ERROR #  6 in sub DOOR.SYS .); a value of the caller does not fit the file, "
       "check the host's files"},
      {"TYPE-DEFINE", Failure::with_message("Unrecognized File Format").explained("QBBS is not a door type"),
       "QBBS is not a door type"},
  };
  for (const Case& c : cases) {
    ctx.section = c.section;
    EXPECT_EQ(plain_failure(ctx, c.failure), c.line);
  }
  // A node from -N that the 14.x PCBOARD.SYS's node byte cannot hold.
  ctx.settings.node = "300";
  // The node hint needs this section, error 5 and a node above 255 together; without the last, the
  // general hint is given.
  ctx.section = "PCBOARD.SYS(14)";
  EXPECT_EQ(plain_failure(ctx, Failure(err::invalid_argument)),
            "a value it cannot use in PCBOARD.SYS(14) (ERROR #  5 in sub PCBOARD.SYS(14) .); -N300 is a node "
            "PCBOARD.SYS(14) cannot hold: the 14.x PCBOARD.SYS holds the node in one byte (0 to 255); give -N a node "
            "of 255 or less");
  ctx.settings.node = "255";  // it fits: the cause lies elsewhere
  EXPECT_NE(plain_failure(ctx, Failure(err::invalid_argument)).find("check the host's files"), std::string::npos);
  ctx.settings.node.clear();
  // The doorway file: its folder is line 7 of ZR.DAT.
  ctx.settings.doorway_requested = YesNo::no;
  ctx.section = "DOOR.SYS";
  // The D:\X\DOOR.SYS case has the same error and section but blames the output path.
  EXPECT_EQ(plain_failure(ctx, on(err::path_not_found, "open", "D:\\DOORWAY\\DOOR.SYS")),
            "cannot open D:\\DOORWAY\\DOOR.SYS: no such folder; check line 7 of ZR.DAT, the doorway folder");
}

}  // namespace
}  // namespace zr
