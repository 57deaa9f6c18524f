#pragma once
// Everything the converter asks of the operating system, in one bundle that
// the run receives and tests replace piece by piece.
#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/environment.hpp"
#include "platform/files.hpp"
#include "platform/serial.hpp"

namespace zr {

struct Platform {
  Console& console;
  Clock& clock;
  Environment& env;
  FileSystem& files;
  SerialPort& serial;
  ErrorLines& errors = no_error_lines();  // the sysop's lines on standard error
};

}  // namespace zr
