#pragma once
// Test support: temporary folders, files as bytes, a run in process over
// test doubles, and a run of the built zr as a batch file would start it.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/environment.hpp"
#include "platform/posix_files.hpp"
#include "platform/serial.hpp"
#include "support/fakes.hpp"

namespace zr::test {

namespace fs = std::filesystem;

// A fresh folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  // The folder as a DOS path text with its trailing backslash ("/tmp/x\").
  std::string dos() const { return path_.string() + "\\"; }

 private:
  fs::path path_;
};

// A file system mounted for a test and taken away at its end: a small
// tmpfs (a disk that fills), or a second way into a folder (a bind mount).
// Not every machine lets a test mount: mounted() then says so, and the
// test skips.
class TestMount {
 public:
  static TestMount tmpfs(const fs::path& at, std::size_t bytes);
  static TestMount bind(const fs::path& folder, const fs::path& at);
  TestMount(TestMount&& other) noexcept : at_(std::move(other.at_)), mounted_(other.mounted_) { other.mounted_ = false; }
  TestMount& operator=(TestMount&&) = delete;
  ~TestMount();
  bool mounted() const { return mounted_; }
  // Fills the disk with one file, FILLER, till `free_bytes` at most are left.
  void fill_leaving(std::size_t free_bytes) const;

 private:
  TestMount(fs::path at, bool mounted) : at_(std::move(at)), mounted_(mounted) {}
  fs::path at_;
  bool mounted_ = false;
};

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::string& bytes);

// Lines of a text file split at CR LF; fails the test on a bare LF or CR.
std::vector<std::string> crlf_lines(const std::string& bytes);

// The sample BBS (the host in C:\PCB, USERS in C:\PCB\MAIN) made afresh into `root`.
void make_sample_bbs(const fs::path& root);

// A fixed moment: 12/22/26 20:17:05.
inline constexpr DateTime kNow{2026, 12, 22, 20, 17, 5};

// A run in process: plain console captured, fixed clock, given environment,
// the real file system, no serial port.
struct InProcessRun {
  MapEnvironment env;
  FixedClock clock{kNow};
  NullSerialPort serial;
  std::string screen;
  std::vector<std::string> errors;  // the lines for standard error
  int exit_code = -1;

  int run(const std::string& tail);
  // The program's arguments (--check ..., --explain ...): what it prints
  // goes to `screen`.
  int command(const std::vector<std::string>& args);
};

// The argument and environment vectors of a run of the built zr, made
// before a fork: a child of a threaded process may only call what is safe
// after a fork until it execs. Unless `env` names QVXPORTS, the run reaches
// no serial device.
class ZrExec {
 public:
  ZrExec(const std::vector<std::string>& args, const std::map<std::string, std::string>& env);
  ZrExec(const ZrExec&) = delete;  // the vectors point into the strings
  ZrExec& operator=(const ZrExec&) = delete;
  char* const* argv() { return argv_.data(); }
  char* const* envp() { return envp_.data(); }

 private:
  std::vector<std::string> args_, envs_;
  std::vector<char*> argv_, envp_;
};

// The sample BBS made into `c`, mapped as drive C, `d` as drive D, and the
// typical run's environment: QVXIN C:\PCB, QVXOUT and QVXERR D:\.
void set_up_sample_run(InProcessRun& run, const TempDir& c, const TempDir& d);

// The built zr run as a child process with exactly `env` (and, unless `env`
// names QVXPORTS, no serial devices), in folder `cwd`.
struct ProcessResult {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};
ProcessResult run_zr(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                     const fs::path& cwd);

}  // namespace zr::test
