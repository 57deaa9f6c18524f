// Faults end to end: whatever a sysop's machine throws at a run, it ends in
// the failure box, one error log line with the right error number and
// section, exit code 1, and nothing else changed. On the real file system
// where the fault can be made (a full disk through a link to /dev/full, a
// missing folder, a folder where a file should be, a name too long); in
// memory where it cannot, since the tests run as root (a read-only or
// unreadable file, a device error). The writer cases run for every writer
// of the writer table.
#include <gtest/gtest.h>

#include "doortypes/writer.hpp"
#include "platform/failure.hpp"
#include "run/failure_report.hpp"
#include "support/harness.hpp"
#include "support/memory_run.hpp"
#include "support/snapshots.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::MemoryFiles;
using test::read_file;
using test::TempDir;

std::string message_for(int number, const std::string& section) {
  return failure_message(Failure(number), section);
}

// The box with the message centred in its middle row, then the closing.
void expect_failure_box(const std::string& screen, const std::string& message) {
  const Centring c = centre_in_box(message.size());
  const std::string box = "\xDA" + std::string(78, '\xC4') + "\xBF\n" + "\xB3" +
                          "    An Error Has Occured... An Error Has Occured... An Error Has Occured...   " +
                          "\xB3\n" + "\xB3" + std::string(static_cast<std::size_t>(c.before), ' ') + message +
                          std::string(static_cast<std::size_t>(c.after), ' ') + "\xB3\n" + "\xC0" +
                          std::string(78, '\xC4') + "\xD9\n";
  const auto at = screen.find(box);
  EXPECT_NE(at, std::string::npos) << "no box for \"" << message << "\" in\n" << screen;
  EXPECT_NE(screen.find("-*-", at == std::string::npos ? 0 : at), std::string::npos) << "no closing after the box";
}

std::string log_line(const std::string& message) { return "12-22-2026  20:17:05  " + message + "\r\n"; }

// The writers of the table, each with the door type that runs it first and
// the name of its file for the sample caller (node 1).
struct WriterCase {
  const Writer* writer;
  std::string door_type;
  std::string file;
};
std::vector<WriterCase> writer_cases() {
  std::vector<WriterCase> cases;
  CallerRecord caller;
  caller.node = "1";
  for (const Writer& w : all_writers()) {
    std::string door_type = test::door_type_for(w);
    if (door_type.empty()) {
      ADD_FAILURE() << "no door type runs " << w.kind << " first";
      continue;
    }
    cases.push_back({&w, door_type, file_name(w, caller)});
  }
  return cases;
}

// ---- on the real file system

// The sample BBS on drive C, the output folder D, the error log in E.
struct RealRun : ::testing::Test {
  TempDir c, d, e;
  test::InProcessRun run;
  void SetUp() override {
    test::make_sample_bbs(c.path());
    run.env.set("QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string() + ";E=" + e.path().string());
    run.env.set("QVXIN", "C:\\PCB");
    run.env.set("QVXOUT", "D:\\");
    run.env.set("QVXERR", "E:\\");
  }
};

TEST_F(RealRun, EveryWriterMeetsAFullDiskAMissingFolderAFolderAndALongName) {
  struct Fault {
    const char* what;
    int number;
    std::string output_path;
    void (*setup)(const fs::path& output_folder, const std::string& file);
  } faults[] = {
      {"a full disk: the file is a link to /dev/full", err::disk_full, "D:\\",
       [](const fs::path& out, const std::string& file) { fs::create_symlink("/dev/full", out / file); }},
      {"an output folder that does not exist", err::path_not_found, "D:\\NOWHERE\\",
       [](const fs::path&, const std::string&) {}},
      {"a folder where the file should be", err::path_access, "D:\\",
       [](const fs::path& out, const std::string& file) { fs::create_directory(out / file); }},
      {"a folder name longer than 255", err::bad_file_name, "D:\\" + std::string(300, 'N') + "\\",
       [](const fs::path&, const std::string&) {}},
  };
  for (const WriterCase& w : writer_cases()) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(w.writer->kind) + ", " + f.what);
      f.setup(d.path(), w.file);
      const test::Snapshot host = test::snapshot(c.path());
      const test::Snapshot output = test::snapshot(d.path());
      run.env.set("QVXOUT", f.output_path);
      run.screen.clear();

      EXPECT_EQ(run.run(w.door_type), 1);
      const std::string message = message_for(f.number, std::string(w.writer->section));
      expect_failure_box(run.screen, message);
      EXPECT_EQ(read_file(e / "ERRORS.QVX"), log_line(message));
      EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
      EXPECT_EQ(test::differences(output, test::snapshot(d.path())), "");

      fs::remove(e / "ERRORS.QVX");
      fs::remove_all(d / w.file);
    }
  }
}

TEST_F(RealRun, HostFilesThatAreFolders) {
  for (const char* file : {"PCB/ZR.DAT", "PCB/PCBOARD.SYS", "PCB/PCBOARD.DAT", "PCB/MAIN/USERS"}) {
    SCOPED_TRACE(file);
    fs::remove(c / file);
    fs::create_directory(c / file);
    const test::Snapshot host = test::snapshot(c.path());
    run.screen.clear();

    EXPECT_EQ(run.run("FORCE"), 1);
    const std::string message = message_for(err::path_access, "READ-DAT");
    expect_failure_box(run.screen, message);
    EXPECT_EQ(read_file(e / "ERRORS.QVX"), log_line(message));
    EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
    EXPECT_TRUE(fs::is_empty(d.path()));

    fs::remove(e / "ERRORS.QVX");
    fs::remove(c / file);
    test::make_sample_bbs(c.path());
  }
}

TEST_F(RealRun, ALogFolderThatDoesNotExistStillEndsTheRun) {
  run.env.set("QVXERR", "E:\\MISSING\\");
  const test::Snapshot host = test::snapshot(c.path());
  for (const char* door_type : {"QBBS", "FORCE"}) {
    SCOPED_TRACE(door_type);
    if (std::string(door_type) == "FORCE") run.env.set("QVXOUT", "D:\\NOWHERE\\");
    run.screen.clear();
    EXPECT_EQ(run.run(door_type), 1);
    EXPECT_NE(run.screen.find("An Error Has Occured..."), std::string::npos);
    EXPECT_NE(run.screen.find("could not be written"), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("-*-"), std::string::npos);
  }
  EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
  EXPECT_TRUE(fs::is_empty(d.path()));
  EXPECT_TRUE(fs::is_empty(e.path()));
}

// ---- in memory: the faults root cannot meet on a real disk

struct MemoryFaults : ::testing::Test {
  test::MemoryRun run;
  void SetUp() override {
    run.load_sample();
    run.files.add_folder("E:\\");
    run.env.set("QVXERR", "E:\\");
  }

  // The run fails with `message`: box, one log line, exit code 1, and no
  // change to any file but the log.
  void expect_failed_alone(const std::string& tail, const std::string& message) {
    const auto before = run.files.files();
    EXPECT_EQ(run.run(tail), 1);
    expect_failure_box(run.screen, message);
    EXPECT_EQ(run.files.contents("E:\\ERRORS.QVX"), log_line(message));
    auto after = run.files.files();
    after.erase("E:\\ERRORS.QVX");
    EXPECT_TRUE(after == before) << "a file changed";
    ASSERT_EQ(run.files.changes().size(), 1u);
    EXPECT_EQ(run.files.changes()[0].key, "E:\\ERRORS.QVX");
  }
};

TEST_F(MemoryFaults, HostFilesUnreadableOrOnAFailingDevice) {
  using Op = MemoryFiles::Op;
  struct Case {
    const char* file;
    int number;
  } cases[] = {
      {"C:\\PCB\\ZR.DAT", err::permission_denied},      {"C:\\PCB\\ZR.DAT", err::device_io},
      {"C:\\PCB\\PCBOARD.SYS", err::permission_denied}, {"C:\\PCB\\PCBOARD.SYS", err::device_io},
      {"C:\\PCB\\PCBOARD.DAT", err::permission_denied}, {"C:\\PCB\\PCBOARD.DAT", err::device_io},
      {"C:\\PCB\\MAIN\\USERS", err::permission_denied}, {"C:\\PCB\\MAIN\\USERS", err::device_io},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.file) + " " + std::to_string(t.number));
    run.files = MemoryFiles();
    SetUp();
    run.files.fail(Op::read, t.file, t.number);
    expect_failed_alone("FORCE", message_for(t.number, "READ-DAT"));
  }
}

TEST_F(MemoryFaults, EveryWriterMeetsAReadOnlyFileAndADeviceError) {
  for (const WriterCase& w : writer_cases()) {
    for (int number : {err::permission_denied, err::device_io, err::disk_full}) {
      SCOPED_TRACE(std::string(w.writer->kind) + " " + std::to_string(number));
      run.files = MemoryFiles();
      SetUp();
      run.files.put("D:\\" + w.file, "THE DOOR'S OLD FILE");
      run.files.fail(MemoryFiles::Op::any, "D:\\" + w.file, number);
      expect_failed_alone(w.door_type, message_for(number, std::string(w.writer->section)));
    }
  }
}

TEST_F(MemoryFaults, AnActivityLogThatCannotBeWritten) {
  // Only where -A writes the activity log at all.
  test::MemoryRun probe;
  probe.load_sample();
  probe.run("FORCE -APROBE");
  if (!probe.files.is_file("C:\\PCB\\ACTIVITY.QVX")) GTEST_SKIP() << "-A writes no ACTIVITY.QVX on this build";

  for (int number : {err::permission_denied, err::device_io, err::disk_full}) {
    SCOPED_TRACE(number);
    run.files = MemoryFiles();
    SetUp();
    run.files.fail(MemoryFiles::Op::any, "C:\\PCB\\ACTIVITY.QVX", number);
    expect_failed_alone("FORCE -ADOOR", message_for(number, "VAR-FILL"));
  }
}

TEST_F(MemoryFaults, AnErrorLogThatCannotBeWrittenStillEndsTheRun) {
  for (int number : {err::disk_full, err::device_io, err::permission_denied}) {
    SCOPED_TRACE(number);
    run.files = MemoryFiles();
    SetUp();
    run.files.fail(MemoryFiles::Op::any, "E:\\ERRORS.QVX", number);
    const auto before = run.files.files();
    EXPECT_EQ(run.run("QBBS"), 1);
    expect_failure_box(run.screen, "Unrecognized File Format");
    EXPECT_NE(run.screen.find("could not be written"), std::string::npos);
    EXPECT_TRUE(run.files.files() == before);
    EXPECT_TRUE(run.files.changes().empty());
  }
}

}  // namespace
}  // namespace zr
