#pragma once
// What the process was asked for: a conversion, or one of the sysop's
// commands (--help, --version, --check, --explain).
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "run/configuration.hpp"

namespace zr {

// The words of `args` that are a conversion's command line: all of them,
// those after --check, or those of --run before its "--" (the door's own
// words after it are no converter's).
std::vector<std::string> conversion_words(const std::vector<std::string>& args);

// Runs what `args` ask for and returns the exit code. The conversion draws
// on os.console; help, checks and explanations are plain lines on `text`.
// `config` is the configuration file as read for the command line (none
// by default); os.env already gives its values for the QVX variables.
int run_command(Platform& os, Console& text, const std::vector<std::string>& args,
                const Configuration& config = Configuration{});

}  // namespace zr
