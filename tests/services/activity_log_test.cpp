// ACTIVITY.QVX: the 69-byte record, where it lands in a log of any length,
// the report line, and several nodes logging at the same moment.
#include "services/activity_log.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "services/call_services.hpp"
#include "services/services_support.hpp"

extern char** environ;

namespace zr::test {
namespace {

namespace sys = pcboard_sys14;
// The record length comes from the code under test, so the offsets and sizes below follow it. The
// literal 69s in the layout and offset tests are what pin the number itself.
constexpr std::size_t kRec = activity_record::kLength;

// The record of the sample caller, field by field.
std::string sample_record(const std::string& note, const std::string& rate = "2400 ") {
  // Built by hand rather than with build_activity_record, so a mistake in that function cannot
  // hide in the expected value too. The widths add up to 30 + 20 + 8 + 5 + 5 + 1 = 69.
  std::string r;
  r += left("JOHN Q PUBLIC", 30);  // 0 caller name
  r += left(note, 20);             // 30 door note
  r += "12/22/26";                 // 50 date of the run
  r += "20:17";                    // 58 time the run began
  r += left(rate, 5);              // 63 connect rate
  r += "Y";                        // 68 graphics
  return r;
}

// Overlong values must be cut at their own field's end: one byte too many would shift the fields
// after it and break the record grid of the log. An empty note still takes its 20 blanks.
TEST(ActivityRecord, Layout) {
  CallerRecord c = default_caller(kNow);
  c.full_name = "A CALLER WITH A NAME OF MORE THAN THIRTY";
  c.baud_rate = "115200";
  c.graphics = YesNo::no;
  const std::string r = build_activity_record(c, "A NOTE LONGER THAN TWENTY").bytes();
  ASSERT_EQ(r.size(), 69u);
  EXPECT_EQ(r.substr(0, 30), "A CALLER WITH A NAME OF MORE T");   // cut to 30
  EXPECT_EQ(r.substr(30, 20), "A NOTE LONGER THAN T");            // cut to 20
  EXPECT_EQ(r.substr(50, 8), "12/22/26");
  EXPECT_EQ(r.substr(58, 5), "20:17");
  EXPECT_EQ(r.substr(63, 5), "11520");                            // cut to 5
  EXPECT_EQ(r.substr(68, 1), "N");
  EXPECT_EQ(build_activity_record(c, "").bytes().substr(30, 20), std::string(20, ' '));
}

// The offset is the length divided by 69, rounded to the nearest whole record, times 69. 724 bytes
// are 10 records and 34 bytes, so the offset is 690; one byte more rounds up to 11 records, offset
// 759.
TEST(ActivityRecord, PlaceInALogOfAnyLength) {
  struct Case {
    std::uint64_t length;
    std::uint64_t offset;
  } cases[] = {
      {0, 0},                          // first use
      {34, 0},                         // a damaged first record is written over
      {35, 69},                        // 35 bytes count as a record
      {69, 69},
      {690, 690},                      // 10 records: the 11th follows
      {700, 690},                      // a 10-byte tail is written over
      {724, 690},                      // 34 bytes: still over the tail
      {725, 759},                      // 35 bytes: left as record 11
      {32767 * 69ull, 32767 * 69ull},  // record 32,768: past what 16 bits count
      {32768 * 69ull, 32768 * 69ull},
      {1'000'000 * 69ull + 40, 1'000'001 * 69ull},
  };
  for (const auto& c : cases) EXPECT_EQ(next_activity_offset(c.length), c.offset) << c.length;
}

// Members are initialised in the order they are declared, so the console, clock, environment,
// files and port must stay above os, and os above ctx, which is built from it.
struct LogRun {
  TraceConsole con;
  FixedClock clock{kNow};
  MapEnvironment env;
  PosixFileSystem files;
  NullSerialPort serial;
  Platform os{con, clock, env, files, serial};
  RunContext ctx{os, default_caller(kNow)};
};

// Reporting and writing are two calls: update_activity_log prints the line, append_activity_record
// writes. Both runs share one folder, so the first must leave no log there, or the later check
// that the record is still waiting would fail.
TEST(ActivityLogLine, ReportsAndWritesOnlyWithTheOption) {
  TempDir dir;
  LogRun off;
  off.ctx.settings.input_path = dir.dos();
  update_activity_log(off.ctx);
  append_activity_record(off.ctx);
  EXPECT_EQ(off.con.trace, "@18{7}Activity log {5}NOT {7}updated.\n");
  EXPECT_FALSE(fs::exists(dir / "ACTIVITY.QVX"));

  LogRun on;
  on.ctx.settings.input_path = dir.dos();
  on.ctx.settings.activity_requested = true;
  update_activity_log(on.ctx);
  EXPECT_EQ(on.con.trace, "@18{7}Updating actvity log in path {5}" + dir.dos() + "{7}.\n");
  // The record waits for the run's other files.
  EXPECT_FALSE(fs::exists(dir / "ACTIVITY.QVX"));
  append_activity_record(on.ctx);
  EXPECT_EQ(read_file(dir / "ACTIVITY.QVX").size(), 69u);
}

std::string activity_log(const SampleBbs& bbs) { return read_file(bbs.host_file("ACTIVITY.QVX")); }

TEST(ActivityLogOnTheSampleBbs, FirstUseCreatesTheLogWithOneRecord) {
  SampleBbs bbs;
  ASSERT_EQ(bbs.run("FORCE -ATRADE_WARS_2002"), 0) << bbs.screen;
  EXPECT_EQ(activity_log(bbs), sample_record("TRADE WARS_2002"));  // the first underscore only
  // Seventeen blanks put the text at column 18, the screen form of the "@18" in the console trace
  // above.
  EXPECT_NE(bbs.screen.find(std::string(17, ' ') + "Updating actvity log in path C:\\PCB\\.\n"), std::string::npos);
}

TEST(ActivityLogOnTheSampleBbs, WithoutTheOptionNoFileIsMade) {
  SampleBbs bbs;
  ASSERT_EQ(bbs.run("FORCE"), 0);
  EXPECT_FALSE(fs::exists(bbs.host_file("ACTIVITY.QVX")));
  EXPECT_NE(bbs.screen.find(std::string(17, ' ') + "Activity log NOT updated.\n"), std::string::npos);
}

// With 700 bytes the first 690 stay and the new record covers the 10-byte tail, giving 759 bytes.
// With 725 all old bytes stay, 34 zero bytes follow, and the record at 759 makes 828.
TEST(ActivityLogOnTheSampleBbs, AppendsAtTheRoundedRecordCount) {
  struct Case {
    std::size_t length;  // of the log before the run
    std::size_t at;      // where the new record goes
  } cases[] = {{690, 690}, {700, 690}, {725, 759}};
  for (const auto& c : cases) {
    SampleBbs bbs;
    // The filler is neither a zero byte nor part of the sample record, so kept, overwritten and
    // gap bytes can be told apart.
    std::string before(c.length, '#');
    write_file(bbs.host_file("ACTIVITY.QVX"), before);
    ASSERT_EQ(bbs.run("FORCE -ADOOR"), 0) << c.length;
    const std::string after = activity_log(bbs);
    ASSERT_EQ(after.size(), c.at + kRec) << c.length;
    // Only bytes before both the old end and the new record must survive, hence the smaller of the
    // two: 690 of 700, but all 725 of 725.
    EXPECT_EQ(after.substr(0, std::min(c.length, c.at)), before.substr(0, std::min(c.length, c.at))) << c.length;
    // nothing is written between the old end and the new record
    if (c.at > c.length) {
      EXPECT_EQ(after.substr(c.length, c.at - c.length), std::string(c.at - c.length, '\0'));
    }
    EXPECT_EQ(after.substr(c.at), sample_record("DOOR")) << c.length;
  }
}

TEST(ActivityLogOnTheSampleBbs, LongNoteLockedRateAndLocalLogin) {
  struct Case {
    const char* what;
    const char* option;
    const char* locked;
    const char* speed;
    const char* note;
    const char* rate;
  } cases[] = {
      {"long note cut to 20", "-AABCDEFGHIJKLMNOPQRSTUVWXYZ", "", "2400", "ABCDEFGHIJKLMNOPQRST", "2400 "},
      {"empty note", "-A", "", "2400", "", "2400 "},
      {"locked rate", "-AX", "19200", "2400", "X", "19200"},
      {"locked rate cut to 5", "-AX", "115200", "2400", "X", "11520"},
      {"local login", "-AX", "19200", "Local", "X", "0    "},
  };
  for (const auto& c : cases) {
    SampleBbs bbs;
    // The lock and the connect speed go into the host's files before the run, which reads them. A
    // lock replaces the caller's 2400, but for a local login the logged rate is 0 even with a lock
    // of 19200.
    bbs.set_zr_dat_line(5, c.locked);
    bbs.set_pcboard_sys(sys::connect_speed, c.speed);
    ASSERT_EQ(bbs.run(std::string("FORCE ") + c.option), 0) << c.what;
    EXPECT_EQ(activity_log(bbs), sample_record(c.note, c.rate)) << c.what;
  }
}

TEST(ActivityLogOnTheSampleBbs, KeepsGrowingPastThirtyTwoThousandRecords) {
  SampleBbs bbs;
  const std::uint64_t length = 32768ull * kRec;
  // resize_file needs an existing file, so an empty one is made first. It is then extended with
  // zero bytes to 2,260,992, which is 32,768 records, one more than a signed 16-bit count can
  // hold.
  write_file(bbs.host_file("ACTIVITY.QVX"), "");
  fs::resize_file(bbs.host_file("ACTIVITY.QVX"), length);
  ASSERT_EQ(bbs.run("FORCE -ABIG"), 0);
  ASSERT_EQ(fs::file_size(bbs.host_file("ACTIVITY.QVX")), length + kRec);
  EXPECT_EQ(activity_log(bbs).substr(length), sample_record("BIG"));
}

TEST(ActivityLogOnTheSampleBbs, ALogThatCannotBeWrittenEndsTheRunUnderVarFill) {
  SampleBbs bbs;
  // A directory of that name makes opening for writing fail whatever rights the test runs with,
  // which a read-only file would not do for root.
  fs::create_directory(bbs.host_file("ACTIVITY.QVX"));  // no file can be opened there
  EXPECT_EQ(bbs.run("FORCE -AX"), 1);
  EXPECT_NE(bbs.screen.find("in sub VAR-FILL ."), std::string::npos) << bbs.screen;
  EXPECT_FALSE(fs::exists(bbs.d / "DOOR.SYS"));
}

// Many writers at once, each measuring the log and placing its record.
TEST(ActivityLogLocking, SimultaneousWritersLoseNothing) {
  TempDir dir;
  const std::string log = dir.dos() + "ACTIVITY.QVX";
  constexpr int kWriters = 8;
  constexpr int kEach = 50;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      PosixFileSystem files;
      for (int i = 0; i < kEach; ++i) {
        const std::string rec = left("WRITER " + std::to_string(w) + " RECORD " + std::to_string(i), kRec);
        // The offset function is passed, not a computed offset, so the log is measured within the
        // same call that writes. Were the two apart, two writers could both measure 690 bytes and
        // one record would replace the other.
        files.write_at_length(log, rec, next_activity_offset);
      }
    });
  }
  for (auto& t : writers) t.join();
  const std::string bytes = read_file(dir / "ACTIVITY.QVX");
  ASSERT_EQ(bytes.size(), kWriters * kEach * kRec);
  std::set<std::string> seen;
  // Each record's text is unique, so 400 different slices in 400 slots mean none was lost, doubled
  // or torn. The loops below then check that they are the very records written.
  for (std::size_t at = 0; at < bytes.size(); at += kRec) seen.insert(bytes.substr(at, kRec));
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kEach));
  for (int w = 0; w < kWriters; ++w)
    for (int i = 0; i < kEach; ++i)
      EXPECT_TRUE(seen.count(left("WRITER " + std::to_string(w) + " RECORD " + std::to_string(i), kRec)));
}

// Several nodes running the converter at the same moment.
TEST(ActivityLogLocking, RunsStartedAtOnceAllLandWhole) {
  SampleBbs bbs;
  std::vector<std::string> envs = {"QVXDRIVES=" + bbs.env.value("QVXDRIVES"), "QVXIN=C:\\PCB", "QVXERR=D:\\",
                                   "QVXCONF="};
  constexpr int kNodes = 8;
  // Each node gets its own output folder, so the log in C:\PCB is the file they share and their
  // drop files do not collide.
  for (int n = 1; n <= kNodes; ++n) fs::create_directory(bbs.d / ("NODE" + std::to_string(n)));

  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  std::vector<pid_t> pids;
  for (int n = 1; n <= kNodes; ++n) {
    std::vector<std::string> e = envs;
    e.push_back("QVXOUT=D:\\NODE" + std::to_string(n));
    std::vector<char*> envp;
    // The pointers lead into the strings of e, so e must be complete before this loop: a later
    // push_back could move them. posix_spawn also needs the closing null pointer, here and in
    // argv.
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {ZR_BINARY, "FORCE", "-ANODE_" + std::to_string(n), "-N" + std::to_string(n)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not wait for the child, and the waiting is left to a later loop, so the
    // runs can overlap. Waiting here would run them one by one and test no locking.
    ASSERT_EQ(posix_spawn(&pid, ZR_BINARY, &quiet, nullptr, argv.data(), envp.data()), 0);
    pids.push_back(pid);
  }
  posix_spawn_file_actions_destroy(&quiet);
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // the runs read the real clock: date and time are left out of the comparison
  auto without_clock = [](std::string r) { return r.erase(activity_record::date.offset, 8 + 5); };
  const std::string log = activity_log(bbs);
  ASSERT_EQ(log.size(), kNodes * kRec);
  std::set<std::string> records;
  // The nodes may finish in any order, so the records are compared as sets. The size check above
  // makes sure that a doubled record cannot vanish in the set.
  for (std::size_t at = 0; at < log.size(); at += kRec) records.insert(without_clock(log.substr(at, kRec)));
  std::set<std::string> expected;
  for (int n = 1; n <= kNodes; ++n) expected.insert(without_clock(sample_record("NODE " + std::to_string(n))));
  EXPECT_EQ(records, expected);
}

}  // namespace
}  // namespace zr::test
