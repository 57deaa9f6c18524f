// zr: the drop-file converter, run from the host's batch file before a door.
#include <cstdio>
#include <string>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/environment.hpp"
#include "platform/posix_files.hpp"
#include "platform/serial_posix.hpp"
#include "run/display.hpp"
#include "run/run.hpp"
#include "caller/run_context.hpp"

int main(int argc, char** argv) {
  // The DOS command tail: the arguments joined by single blanks (an empty
  // argument makes the double blank that ends the list).
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }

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
