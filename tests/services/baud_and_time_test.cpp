// The baud-rate lock line and the forced time: the report lines with their
// colours, the forcing rules, and what the drop files see afterwards.
#include <gtest/gtest.h>

#include "services/call_services.hpp"
#include "services/services_support.hpp"
#include "doortypes/catalogue.hpp"
#include "support/writer_call.hpp"
#include "support/memory_files.hpp"

namespace zr::test {
namespace {

namespace sys = pcboard_sys14;

// The services on their own, over a console that records colours.
struct Services {
  TraceConsole con;
  FixedClock clock{kNow};
  MapEnvironment env;
  PosixFileSystem files;
  NullSerialPort serial;
  Platform os{con, clock, env, files, serial};
  RunContext ctx{os, default_caller(kNow)};
};

TEST(BaudLockReport, LockedOnlyWhenTheLockSaysExactlyMinusOne) {
  struct Case {
    const char* baud_locked;
    const char* baud_rate;
    const char* shown;
  } cases[] = {
      {"-1", "19200", "@18{7}Baud rate is locked at {5}19200{7}.\n"},
      {"-1", "38400 BPS", "@18{7}Baud rate is locked at {5}38400 BPS{7}.\n"},  // as ZR.DAT holds it
      {"0", "0", "@18{7}Baud rate is{5} NOT{7} locked.\n"},                      // local login
      {"", "2400 ", "@18{7}Baud rate is{5} NOT{7} locked.\n"},                   // remote, no lock
      {"-1 ", "19200", "@18{7}Baud rate is{5} NOT{7} locked.\n"},
  };
  for (const auto& c : cases) {
    Services s;
    s.ctx.caller.baud_locked = rate_lock_of_text(c.baud_locked);
    s.ctx.caller.baud_rate = c.baud_rate;
    report_baud_lock(s.ctx);
    EXPECT_EQ(s.con.trace, c.shown) << c.baud_locked;
    EXPECT_EQ(s.ctx.caller.baud_rate, c.baud_rate);  // the report changes nothing
  }
}

TEST(ForcedTime, LowersTheTimeButNeverAddsAny) {
  struct Case {
    const char* what;
    std::int16_t time_left;
    const char* time_forced;
    std::int16_t forced_minutes;
    std::int16_t left_after;
    std::int16_t allowed_after;
    std::int16_t used_after;
    const char* logon_after;
    const char* shown;
  } cases[] = {
      {"45, forced to 30", 45, "Y", 30, 30, 30, 0, "20:17",
       "@18{7}Users time has been forced to{5} 30 {7}minutes.\n"},
      {"20, forced to 30", 20, "Y", 30, 20, 20, 0, "20:17",
       "@18{7}Users time has been forced to{5} 20 {7}minutes.\n"},
      {"30, forced to 30", 30, "Y", 30, 30, 30, 0, "20:17",
       "@18{7}Users time has been forced to{5} 30 {7}minutes.\n"},
      {"bare -T", 20, "Y", 0, 0, 0, 0, "20:17",
       "@18{7}Users time has been forced to{5} 0 {7}minutes.\n"},
      {"already over the limit", -5, "Y", 30, -5, -5, 0, "20:17",
       "@18{7}Users time has been forced to{5}-5 {7}minutes.\n"},
      {"forced below zero", 20, "Y", -10, -10, -10, 0, "20:17",
       "@18{7}Users time has been forced to{5}-10 {7}minutes.\n"},
      {"not forced", 45, "", 30, 45, 0, 7, "20:15",
       "@18{7}Users time has {5}NOT{7} been forced.\n"},
      {"forced only by exactly Y", 45, "N", 30, 45, 0, 7, "20:15",
       "@18{7}Users time has {5}NOT{7} been forced.\n"},
  };
  for (const auto& c : cases) {
    Services s;
    CallerRecord& caller = s.ctx.caller;
    caller.time_left = c.time_left;
    caller.time_used = 7;
    caller.logon_time = "20:15";  // PCBOARD.SYS time, before the run began at 20:17
    s.ctx.settings.time_forced = yes_no_of_text(c.time_forced);
    s.ctx.settings.forced_minutes = c.forced_minutes;
    force_time(s.ctx);
    EXPECT_EQ(s.con.trace, c.shown) << c.what;
    EXPECT_EQ(caller.time_left, c.left_after) << c.what;
    EXPECT_EQ(caller.time_allowed, c.allowed_after) << c.what;
    EXPECT_EQ(caller.time_used, c.used_after) << c.what;
    EXPECT_EQ(caller.logon_time, c.logon_after) << c.what;
    EXPECT_EQ(caller.time_on, "20:17") << c.what;
  }
}

// No output gives a door more time than the caller has after -T: a caller
// with 10 minutes left, 1000 credit minutes and 7 added ones, forced to 5
// (and to 30), goes through every output kind: the caller record holds no
// more minutes, and each file zr reads back (every text format by its rows,
// PCBOARD.SYS by the host's reader) gives no more minutes, those left,
// added and credited, than the forced time.
TEST(ForcedTime, NoOutputGivesMoreThanTheForcedTime) {
  for (std::int16_t forced : {5, 30}) {
    const auto caller_forced = [&](std::int16_t credit, std::int16_t added) {
      Services s;
      s.ctx.caller = host_caller({});
      s.ctx.caller.time_left = 10;
      s.ctx.caller.credit_minutes = credit;
      s.ctx.caller.added_minutes = added;
      s.ctx.settings.time_forced = YesNo::yes;
      s.ctx.settings.forced_minutes = forced;
      force_time(s.ctx);
      return s.ctx.caller;
    };
    const CallerRecord rich = caller_forced(1000, 7);
    EXPECT_LE(rich.time_left + rich.added_minutes + rich.credit_minutes, forced);
    RunSettings settings;
    for (const FileKind& kind : output_kinds()) {
      SCOPED_TRACE(std::string(kind.kind) + " -T" + std::to_string(forced));
      std::optional<Output> out;
      try {
        out = build_file(kind, WriterInput{rich, settings, "D:\\", kNow});
      } catch (...) {
        continue;  // a kind that cannot be written for this caller gives nothing
      }

      CallerRecord back = default_caller(kNow);
      if (const TextFormat* f = described_as<TextFormat>(kind)) {
        ReadState state{back};
        state.now = kNow;  // a logoff moment is read against the moment it was written at
        read_text(*f, out->bytes, state);
      } else if (kind.input.from == CallerSource::From::host_files) {
        MemoryFiles files;
        files.put("C:\\IN\\" + std::string(kind.file), out->bytes);
        back = read_pcboard_sys(files, "C:\\IN\\", back);
      }
      EXPECT_LE(back.time_left + back.added_minutes + back.credit_minutes, forced);
    }
  }
}

// The report lines of a whole run, each at column 18 of its own row.
std::vector<std::string> report_lines(const std::string& screen) {
  std::vector<std::string> rows;
  std::size_t pos = 0;
  while (pos < screen.size()) {
    std::size_t end = screen.find('\n', pos);
    if (end == std::string::npos) end = screen.size();
    rows.push_back(screen.substr(pos, end - pos));
    pos = end + 1;
  }
  std::vector<std::string> reports;
  bool in_reports = false;
  for (const auto& row : rows) {
    if (row.rfind(std::string(17, ' ') + "Baud rate is", 0) == 0) in_reports = true;
    if (row.find("Conversion requested to ") != std::string::npos) break;
    if (in_reports) reports.push_back(row);
  }
  return reports;
}

TEST(CallServicesOnTheSampleBbs, FourReportLinesInOrder) {
  SampleBbs bbs;
  ASSERT_EQ(bbs.run("FORCE"), 0) << bbs.screen;
  const std::string at18(17, ' ');
  EXPECT_EQ(report_lines(bbs.screen), (std::vector<std::string>{
                                          at18 + "Baud rate is NOT locked.",
                                          at18 + "Activity log NOT updated.",
                                          at18 + "Users time has NOT been forced.",
                                          at18 + "NO additional file requested for DOORWAY operation.",
                                      }));
  std::vector<std::string> door = bbs.door_sys();
  EXPECT_EQ(door.at(1), "2400");  // 2 connect rate without the host field's padding
  EXPECT_EQ(door.at(17), "3300");  // 18 seconds left: 45 + 10 added minutes
  EXPECT_EQ(door.at(18), "55");    // 19 minutes left
}

TEST(CallServicesOnTheSampleBbs, LockedRateAndForcedTimeReachTheDropFile) {
  SampleBbs bbs;
  bbs.set_zr_dat_line(5, "19200");
  ASSERT_EQ(bbs.run("FORCE -T30"), 0) << bbs.screen;
  const std::string at18(17, ' ');
  std::vector<std::string> lines = report_lines(bbs.screen);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], at18 + "Baud rate is locked at 19200.");
  EXPECT_EQ(lines[2], at18 + "Users time has been forced to 30 minutes.");
  std::vector<std::string> door = bbs.door_sys();
  EXPECT_EQ(door.at(1), "19200");  // 2 connect rate
  EXPECT_EQ(door.at(4), "19200");  // 5 connect rate again
  EXPECT_EQ(door.at(17), "1800");  // 18 seconds left
  EXPECT_EQ(door.at(18), "30");    // 19 minutes left
}

TEST(CallServicesOnTheSampleBbs, LocalLoginIsNeverLocked) {
  SampleBbs bbs;
  bbs.set_zr_dat_line(5, "19200");
  bbs.set_pcboard_sys(sys::connect_speed, "Local");
  ASSERT_EQ(bbs.run("FORCE"), 0) << bbs.screen;
  EXPECT_EQ(report_lines(bbs.screen).at(0), std::string(17, ' ') + "Baud rate is NOT locked.");
  EXPECT_EQ(bbs.door_sys().at(1), "0");
}

TEST(CallServicesOnTheSampleBbs, DoorwayFolderIsShownUpperCased) {
  SampleBbs bbs;
  bbs.set_zr_dat_line(7, "d:\\doorway\\");
  fs::create_directory(bbs.d / "DOORWAY");
  ASSERT_EQ(bbs.run("FORCE -D"), 0) << bbs.screen;
  std::vector<std::string> lines = report_lines(bbs.screen);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4], std::string(17, ' ') + "and will be written to D:\\DOORWAY\\.");
}

}  // namespace
}  // namespace zr::test
