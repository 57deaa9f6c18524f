// zr: the drop-file converter, run from the host's batch file before a door.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/environment.hpp"
#include "platform/posix_files.hpp"
#include "platform/serial_posix.hpp"
#include "run/command_line.hpp"
#include "run/display.hpp"
#include "run/run.hpp"
#include "caller/run_context.hpp"

int main(int argc, char** argv) {
  const std::string tail = zr::command_tail(std::vector<std::string>(argv + 1, argv + argc));

  zr::TextConsole console = zr::make_stdout_console();
  if (argc == 2 && tail == "--version") {
    std::printf("%s\n", zr::kTitle);
    return 0;
  }
  if (argc == 2 && tail == "--help") {
    zr::TextConsole plain(zr::ConsoleMode{false, false, zr::detect_console_mode().utf8},
                          [](std::string_view b) { std::fwrite(b.data(), 1, b.size(), stdout); });
    zr::show_usage(plain);
    return 0;
  }

  zr::SystemClock clock;
  zr::ProcessEnvironment env;
  zr::PosixFileSystem files(zr::parse_drives(env.value("QVXDRIVES")));
  zr::PosixSerialPort serial(env);
  zr::Platform os{console, clock, env, files, serial};
  int code = zr::run(os, tail);
  std::fflush(stdout);
  return code;
}
