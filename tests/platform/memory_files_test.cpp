// The in-memory file system that the fault tests and fuzz targets run on
// must answer like the real one: one table of operations on paths, the same
// error numbers from both.
#include "support/memory_files.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "platform/dos_path.hpp"
#include "textio/failure.hpp"
#include "platform/posix_files.hpp"
#include "support/harness.hpp"

namespace zr {
namespace {

using test::MemoryFiles;
using test::TempDir;

using IfMissing = FileSystem::IfMissing;

constexpr int kRefused = -1;  // "Cannot Write Host Files Into The BBS System Path"

// The error number an operation raises, 0 when it succeeds, kRefused for
// a write onto what the run read.
int error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& e) {
    if (e.message() == kCannotWriteHostFiles) return kRefused;
    return e.error_number();
  }
  return 0;
}

enum Op { read, read_zeros, read_or_fail, write, write_at, append };
const char* const kOpNames[] = {"read", "read_at zeros", "read_at fail", "write", "write_at", "append"};

int apply(FileSystem& files, Op op, const std::string& path) {
  return error_of([&] {
    switch (op) {
      case read: files.read(path); break;
      case read_zeros: files.read_at(path, 0, 4, IfMissing::zeros); break;
      case read_or_fail: files.read_at(path, 0, 4, IfMissing::fail); break;
      case write: files.write(path, "NEW"); break;
      case write_at: files.write_at(path, 2, "AT"); break;
      case append: files.append(path, "MORE"); break;
    }
  });
}

// Drive C: C:\PCB\ZR.DAT ("ZR"), an empty folder C:\OUT, and beside ZR.DAT
// a symbolic link to it, a file TWIN with a second name HARD (a hard link), a
// link to a file that is not there, and a pipe. C:\ALIAS is a second way
// into C:\PCB.
struct Drive {
  TempDir dir;
  PosixFileSystem posix{parse_drives("C=" + dir.path().string())};
  MemoryFiles memory;
  Drive() {
    namespace fs = std::filesystem;
    const fs::path pcb = dir / "PCB";
    test::write_file(pcb / "ZR.DAT", "ZR");
    fs::create_directories(dir / "OUT");
    fs::create_symlink(pcb / "ZR.DAT", pcb / "LINK");
    test::write_file(pcb / "TWIN", "ZR");
    fs::create_hard_link(pcb / "TWIN", pcb / "HARD");
    fs::create_symlink(pcb / "NONE", pcb / "DANGLING");
    ::mkfifo((pcb / "PIPE").c_str(), 0666);
    fs::create_directory_symlink(pcb, dir / "ALIAS");
    memory.put("C:\\PCB\\ZR.DAT", "ZR");
    memory.add_folder("C:\\OUT");
    memory.symlink("C:\\PCB\\ZR.DAT", "C:\\PCB\\LINK");
    memory.put("C:\\PCB\\TWIN", "ZR");
    memory.hard_link("C:\\PCB\\TWIN", "C:\\PCB\\HARD");
    memory.symlink("C:\\PCB\\NONE", "C:\\PCB\\DANGLING");
    memory.put_special("C:\\PCB\\PIPE");
    memory.alias_folder("C:\\ALIAS", "C:\\PCB");
  }
};

TEST(MemoryFiles, AnswersLikeTheRealFileSystem) {
  const std::string too_long = "C:\\OUT\\" + std::string(300, 'A');
  struct Case {
    std::string path;
    int numbers[6];  // read, read_at zeros, read_at fail, write, write_at, append
  } cases[] = {
      {"C:\\PCB\\ZR.DAT", {0, 0, 0, 0, 0, 0}},
      {"c:\\pcb\\zr.dat", {0, 0, 0, 0, 0, 0}},              // letters without regard to case
      {"C:/PCB/ZR.DAT", {0, 0, 0, 0, 0, 0}},                // either separator
      {"C:\\PCB\\..\\PCB\\.\\ZR.DAT", {0, 0, 0, 0, 0, 0}},  // dot parts resolved
      {"C:\\PCB\\NEW.TXT", {53, 0, 53, 0, 0, 0}},           // a new file in a folder that exists
      {"C:\\NOWHERE\\X", {76, 76, 76, 76, 76, 76}},         // a folder that does not exist
      {"C:\\PCB\\ZR.DAT\\X", {76, 76, 76, 76, 76, 76}},     // a file where a folder should be
      {"C:\\OUT", {75, 75, 75, 75, 75, 75}},                // a folder where a file should be
      {"C:\\OUT\\", {75, 75, 75, 75, 75, 75}},
      {too_long, {64, 64, 64, 64, 64, 64}},                 // a name longer than 255
      {std::string("C:\\PCB\\ZR.DAT\0X", 15), {64, 64, 64, 64, 64, 64}},  // no NUL in a name
      {"Q:\\X", {76, 76, 76, 76, 76, 76}},                  // a drive that is not there
      // Inputs read through links; a text file replaces whatever has its
      // name; a file updated in place is a plain file of one name only.
      {"C:\\PCB\\LINK", {0, 0, 0, 0, 75, 75}},       // a symbolic link
      {"C:\\PCB\\HARD", {0, 0, 0, 0, 75, 75}},       // a second name of TWIN
      {"C:\\PCB\\DANGLING", {53, 0, 53, 0, 75, 75}}, // a link to nothing
      {"C:\\PCB\\PIPE", {75, 75, 75, 0, 75, 75}},    // a pipe: never opened to wait on
      {"C:\\ALIAS\\ZR.DAT", {0, 0, 0, 0, 0, 0}},     // another way into the folder
  };
  for (const Case& c : cases) {
    for (int op = read; op <= append; ++op) {
      Drive drive;  // fresh for each operation: writes change the files
      SCOPED_TRACE(c.path.substr(0, 40) + " " + kOpNames[op]);
      EXPECT_EQ(apply(drive.posix, static_cast<Op>(op), c.path), c.numbers[op]) << "real file system";
      EXPECT_EQ(apply(drive.memory, static_cast<Op>(op), c.path), c.numbers[op]) << "in memory";
    }
  }
}

// After a read, no write lands on the file read, by any name or way into
// its folder; a symbolic link to it is replaced, not followed. The folders
// it lies in are refused to the host's own files.
TEST(MemoryFiles, NothingTheRunReadIsWrittenOnLikeTheRealFileSystem) {
  struct Case {
    std::string path;
    int numbers[6];  // read, read_at zeros, read_at fail, write, write_at, append
  } cases[] = {
      {"C:\\PCB\\ZR.DAT", {0, 0, 0, kRefused, kRefused, kRefused}},
      {"c:\\alias\\zr.dat", {0, 0, 0, kRefused, kRefused, kRefused}},
      {"C:\\PCB\\HARD", {0, 0, 0, kRefused, kRefused, kRefused}},
      {"C:\\PCB\\LINK", {0, 0, 0, 0, 75, 75}},
      {"C:\\PCB\\NEW.TXT", {53, 0, 53, 0, 0, 0}},  // beside it: not a file the run read
  };
  for (const Case& c : cases) {
    for (int op = read; op <= append; ++op) {
      Drive drive;
      SCOPED_TRACE(c.path + " " + kOpNames[op]);
      for (FileSystem* files : {static_cast<FileSystem*>(&drive.posix), static_cast<FileSystem*>(&drive.memory)}) {
        ASSERT_EQ(files->read("C:\\PCB\\ZR.DAT"), "ZR");
        ASSERT_EQ(files->read("C:\\PCB\\TWIN"), "ZR");
        EXPECT_EQ(apply(*files, static_cast<Op>(op), c.path), c.numbers[op]);
        EXPECT_EQ(error_of([&] { files->refuse_read_folder("C:\\ALIAS\\PCBOARD.SYS"); }), kRefused);
        EXPECT_EQ(error_of([&] { files->refuse_read_folder("C:\\OUT\\PCBOARD.SYS"); }), 0);
        EXPECT_EQ(error_of([&] { files->refuse_read_folder("C:\\NOWHERE\\PCBOARD.SYS"); }), 0);
      }
      for (const char* name : {"ZR.DAT", "TWIN"}) {
        EXPECT_EQ(test::read_file(drive.dir / "PCB" / name), "ZR");
        EXPECT_EQ(drive.memory.contents(std::string("C:\\PCB\\") + name), "ZR");
      }
    }
  }
}

TEST(MemoryFiles, ReadsAndWritesLikeTheRealFileSystem) {
  Drive drive;
  for (FileSystem* files : {static_cast<FileSystem*>(&drive.posix), static_cast<FileSystem*>(&drive.memory)}) {
    files->write_at("C:\\OUT\\REC", 4, "XY");  // created, zero bytes before
    files->write_at("C:\\OUT\\REC", 0, "AB");  // never shortened
    EXPECT_EQ(files->read("C:\\OUT\\REC", 5), std::string("AB\0\0X", 5));  // no further than asked
    EXPECT_EQ(files->read_at("C:\\OUT\\REC", 4, 4), std::string("XY\0\0", 4));  // past the end: zeros
    EXPECT_EQ(files->read_at("C:\\OUT\\REC", 1000, 2), std::string(2, '\0'));
    files->append("C:\\OUT\\LOG", "A");
    files->append("C:\\OUT\\LOG", "B");
    files->write("C:\\OUT\\TXT", "C");
    files->write("C:\\OUT\\TXT", "D");  // replaced
    EXPECT_EQ(files->read("C:\\OUT\\LOG"), "AB");
    EXPECT_EQ(files->read("C:\\OUT\\TXT"), "D");
    EXPECT_EQ(files->host_path("C:\\OUT\\..\\OUT\\LOG"), files->host_path("c:/out/log"));
  }
}

TEST(MemoryFiles, InjectedFaultsAnswerTheirNumberOnTheirOperation) {
  MemoryFiles files;
  files.put("C:\\PCB\\ZR.DAT", "ZR");
  files.fail(MemoryFiles::Op::read, "c:\\pcb\\zr.dat", err::permission_denied);
  files.fail(MemoryFiles::Op::write, "C:\\PCB\\OUT.TXT", err::device_io);
  files.fail(MemoryFiles::Op::any, "C:\\PCB\\ALL", err::disk_full);
  EXPECT_EQ(apply(files, read, "C:\\PCB\\ZR.DAT"), 70);
  EXPECT_EQ(apply(files, read_zeros, "C:\\PCB\\ZR.DAT"), 70);
  EXPECT_EQ(apply(files, write, "C:\\PCB\\ZR.DAT"), 0);  // only reading was refused
  EXPECT_EQ(apply(files, write, "C:\\PCB\\OUT.TXT"), 57);
  EXPECT_EQ(apply(files, write_at, "C:\\PCB\\OUT.TXT"), 57);
  EXPECT_EQ(apply(files, append, "C:\\PCB\\OUT.TXT"), 0);
  for (int op = read; op <= append; ++op) EXPECT_EQ(apply(files, static_cast<Op>(op), "C:\\PCB\\ALL"), 61);
  EXPECT_FALSE(files.is_file("C:\\PCB\\ALL"));  // a refused write leaves nothing behind
  // a record beyond the disk is a full disk, not an allocation of gigabytes
  EXPECT_EQ(error_of([&] { files.write_at("C:\\PCB\\BIG", std::uint64_t{1} << 40, "X"); }), 61);
  files.clear_faults();
  EXPECT_EQ(apply(files, read, "C:\\PCB\\ZR.DAT"), 0);
}

TEST(MemoryFiles, KeepsAJournalOfChanges) {
  MemoryFiles files;
  files.put("C:\\PCB\\ZR.DAT", "ZR");
  files.read("C:\\PCB\\ZR.DAT");
  files.write("c:\\out.txt", "X");
  files.append("C:\\LOG", "Y");
  error_of([&] { files.write("C:\\NOWHERE\\X", "Z"); });  // refused: no change
  ASSERT_EQ(files.changes().size(), 2u);
  EXPECT_EQ(files.changes()[0].key, "C:\\OUT.TXT");
  EXPECT_EQ(files.changes()[1].key, "C:\\LOG");
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// The host path is what tells two folders apart: every text naming one
// folder must give one answer, or a check comparing them is fooled.
TEST(HostPath, OneAnswerForEveryTextNamingOneFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir / "PCB");
  std::filesystem::create_directory_symlink(dir / "PCB", dir / "LINK");
  PosixFileSystem files(parse_drives("C=" + dir.path().string() + ";E=" + (dir / "PCB").string()));
  const std::string pcb = files.host_path("C:\\PCB\\");
  for (const char* other : {"C:\\PCB", "c:\\pcb\\", "C:\\PCB\\.\\", "C:\\OUT\\..\\PCB\\", "C:\\LINK\\", "E:\\"}) {
    EXPECT_EQ(files.host_path(other), pcb) << other;
  }
  EXPECT_NE(files.host_path("C:\\PCB\\MAIN\\"), pcb);
  EXPECT_EQ(files.host_path("C:\\LINK\\ZR.DAT"), files.host_path("C:\\PCB\\ZR.DAT"));
}

}  // namespace
}  // namespace zr
