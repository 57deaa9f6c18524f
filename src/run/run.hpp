#pragma once
// The run from start to exit code.
#include <string>

#include "platform/platform.hpp"

namespace zr {

// Runs the converter on a command-line tail; returns the exit code.
int run(Platform& os, const std::string& command_tail);

}  // namespace zr
