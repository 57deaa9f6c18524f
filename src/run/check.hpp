#pragma once
// zr --check DOORTYPE [INPUT] [OUTPUT] [options]: every check of a real run
// with that command line, writing nothing (no drop file, no log, no notice
// to the caller): a checklist of one line per check, with what to do about
// each that fails.
#include <string>

#include "platform/platform.hpp"
#include "run/configuration.hpp"

namespace zr {

struct DoorCommand;

// Exit code 0 when the run would succeed, 1 when it would not. With a door
// command (zr --check --run ...), also whether its program can be started,
// and the channel the door would get.
int run_check(Platform& os, Console& out, const std::string& command_tail,
              const Configuration& config = Configuration{}, const DoorCommand* door = nullptr);

}  // namespace zr
