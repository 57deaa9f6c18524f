#pragma once
// A whole run in process over the in-memory files, a fake clock and a fake
// serial port: no disk, no process, nothing left behind.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/environment.hpp"
#include "support/fakes.hpp"
#include "support/memory_files.hpp"

namespace zr::test {

// The moment the runs read from their clock: 12/22/26 20:17:05.
inline constexpr DateTime kRunMoment{2026, 12, 22, 20, 17, 5};

// The sample BBS of the repository (examples/bbs).
std::filesystem::path sample_bbs_folder();

// The arguments of zr --check on a run's command line, its words split at
// the blanks: what command() takes to check that run.
std::vector<std::string> check_args(const std::string& tail);

struct MemoryRun {
  MemoryFiles files;
  MapEnvironment env;
  FakeClock clock{kRunMoment};
  FakeSerialPort serial;
  std::string screen;               // the plain console of the last run
  std::vector<std::string> errors;  // its lines for standard error
  int exit_code = -1;

  // The sample BBS as drive C (the host in C:\PCB, USERS in C:\PCB\MAIN), an
  // empty drive D, and the typical run's environment: QVXIN C:\PCB, QVXOUT
  // D:\, QVXERR D:\.
  void load_sample();

  int run(const std::string& tail);
  // The program's arguments (--check ..., --explain ...): what it prints
  // goes to `screen`.
  int command(const std::vector<std::string>& args);
};

}  // namespace zr::test
