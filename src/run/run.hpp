#pragma once
// The run from start to exit code.
#include <string>

#include "platform/platform.hpp"
#include "run/configuration.hpp"

namespace zr {

struct DoorCommand;

// Runs the converter on a command-line tail with the configuration file
// read for it (none by default); returns the exit code. With a door command
// (zr --run), the door is started once the files are written, and its exit
// code is returned.
int run(Platform& os, const std::string& command_tail, const Configuration& config = Configuration{},
        const DoorCommand* door = nullptr);

}  // namespace zr
