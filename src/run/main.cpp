// zr: the drop-file converter, run from the host's batch file before a door.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/environment.hpp"
#include "platform/interrupt.hpp"
#include "platform/posix_files.hpp"
#include "platform/serial_posix.hpp"
#include "run/command.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

  zr::TextConsole console = zr::make_stdout_console();
  zr::catch_interrupts();
  zr::TextConsole text = zr::make_stdout_text();
  zr::StderrLines errors;
  zr::SystemClock clock;
  zr::ProcessEnvironment env;
  zr::PosixFileSystem files(zr::parse_drives(env.value("QVXDRIVES")));
  zr::PosixSerialPort serial(env);
  zr::Platform os{console, clock, env, files, serial, errors};
  int code = zr::run_command(os, text, args);
  std::fflush(stdout);
  return code;
}
