#pragma once
// What the process was asked for: a conversion, or one of the sysop's
// commands (--help, --version, --check, --explain).
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace zr {

// Runs what `args` ask for and returns the exit code. The conversion draws
// on os.console; help, checks and explanations are plain lines on `text`.
int run_command(Platform& os, Console& text, const std::vector<std::string>& args);

}  // namespace zr
