#pragma once
// The command line and the environment into the run settings.
#include <string>

#include "platform/environment.hpp"
#include "run/caller_record.hpp"
#include "run/run_settings.hpp"

namespace zr {

enum class ParseResult { run, usage };

// Parses the command-line tail (arguments separated by single blanks; two
// blanks end the list). Reads QVXIN and QVXOUT. A fourth positional argument
// raises the failure "Too Many Undelimeted Command Line Parameters".
ParseResult parse_command_line(const std::string& tail, const Environment& env, RunSettings& settings,
                               PathCompletion& paths, CallerRecord& caller);

}  // namespace zr
