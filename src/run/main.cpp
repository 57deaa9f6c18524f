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
#include "run/command_line.hpp"
#include "run/configuration.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);

  // The configuration file first, for the node the command line names: its
  // values stand in for the QVX variables the environment leaves unset.
  zr::ProcessEnvironment process;
  zr::PosixFileSystem config_files(zr::parse_drives(process.value("QVXDRIVES")));
  const zr::Configuration config =
      zr::load_configuration(config_files, process, zr::command_line_node(zr::command_tail(zr::conversion_words(args))));
  zr::ConfiguredEnvironment env(process, config);

  zr::TextConsole console = zr::make_stdout_console(env);
  zr::catch_interrupts();
  zr::TextConsole text = zr::make_stdout_text();
  zr::StderrLines errors;
  zr::SystemClock clock;
  zr::PosixFileSystem files(zr::parse_drives(env.value("QVXDRIVES")));
  zr::PosixSerialPort serial(env);
  zr::Platform os{console, clock, env, files, serial, errors};
  int code = zr::run_command(os, text, args, config);
  std::fflush(stdout);
  return code;
}
