#pragma once
// The run from start to exit code.
#include <string>

#include "platform/platform.hpp"
#include "run/configuration.hpp"

namespace zr {

// Runs the converter on a command-line tail with the configuration file
// read for it (none by default); returns the exit code.
int run(Platform& os, const std::string& command_tail, const Configuration& config = Configuration{});

}  // namespace zr
