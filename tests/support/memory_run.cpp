#include "support/memory_run.hpp"

#include "platform/console.hpp"
#include "platform/platform.hpp"
#include "run/command.hpp"
#include "run/run.hpp"

namespace zr::test {

std::filesystem::path sample_bbs_folder() { return std::filesystem::path(ZR_SOURCE_DIR) / "examples" / "bbs"; }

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
