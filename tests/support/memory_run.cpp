/*
 * Runs the program inside the test process over files held in memory. load_sample() fills those
 * from the sample folder on disk and sets the environment; run() or command() then joins the
 * members into a Platform and leaves the outcome in `screen`, `errors` and `exit_code`.
 */
#include "support/memory_run.hpp"

#include <algorithm>

#include "platform/console.hpp"
#include "platform/platform.hpp"
#include "run/command.hpp"
#include "run/run.hpp"

namespace zr::test {

std::filesystem::path sample_bbs_folder() { return std::filesystem::path(ZR_SOURCE_DIR) / "examples" / "bbs"; }

std::vector<std::string> check_args(const std::string& tail) {
  std::vector<std::string> args{"--check"};
  for (std::size_t pos = 0; pos <= tail.size();) {
    // min turns "not found" into the end of the text, so the last word is taken too. "A  B" gives
    // --check, A and B.
    const std::size_t blank = std::min(tail.find(' ', pos), tail.size());
    if (blank > pos) args.push_back(tail.substr(pos, blank - pos));
    pos = blank + 1;
  }
  return args;
}

void MemoryRun::load_sample() {
  files.load_tree(sample_bbs_folder(), "C:\\");
  files.add_folder("D:\\");
  env.set("QVXIN", "C:\\PCB");
  env.set("QVXOUT", "D:\\");
  env.set("QVXERR", "D:\\");
}

int MemoryRun::run(const std::string& tail) {
  screen.clear();
  errors.clear();
  // Files written by an earlier run stay, but its reads no longer block writes.
  files.forget_reads();
  TextConsole console(ConsoleMode{}, [this](std::string_view b) { screen.append(b); });
  CollectedLines lines(errors);
  Platform os{console, clock, env, files, serial, lines};
  exit_code = zr::run(os, tail);
  return exit_code;
}

int MemoryRun::command(const std::vector<std::string>& args) {
  screen.clear();
  errors.clear();
  TextConsole console(ConsoleMode{}, [this](std::string_view b) { screen.append(b); });
  CollectedLines lines(errors);
  Platform os{console, clock, env, files, serial, lines};
  exit_code = run_command(os, console, args);
  return exit_code;
}

}  // namespace zr::test
