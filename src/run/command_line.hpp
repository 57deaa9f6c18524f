#pragma once
// The command line and the environment into the run settings.
#include <span>
#include <string>
#include <vector>
#include <string_view>

#include "platform/environment.hpp"
#include "caller/run_settings.hpp"

namespace zr {

enum class ParseResult { run, usage };

// The command tail of the program's arguments: joined by single blanks, an
// empty argument left out (it would make the double blank that ends the
// list); two blanks inside one argument still end it.
std::string command_tail(const std::vector<std::string>& arguments);
// The options of the command line as --help lists them.
struct OptionHelp {
  std::string_view form;     // "-T<minutes>"
  std::string_view meaning;  // one line
};
std::span<const OptionHelp> command_line_options();

// The settings the environment gives the whole run (QVXCASE, QVXSYSPW,
// QVXERR), read once as the run starts.
void read_environment(const Environment& env, RunSettings& settings);

// The node of the last -N of a command-line tail, as the parse takes it
// ("007" is "7"); empty when there is none or it is no node number. The
// configuration file is read for it before the parse.
std::string command_line_node(const std::string& tail);

// The warning for a door type that names no door type or output kind.
std::string no_door_type(const std::string& door_type);

// Parses the command-line tail (arguments separated by single blanks; two
// blanks end the list). Reads QVXIN and QVXOUT. Every word it does not take
// as written (a "-Q" that is no option, a "-T" without a number, a lone
// character, a value typed apart from its -N or -T, node 0, a door type
// that is none) gets its warning in settings.warnings. A fourth positional argument
// raises the failure "Too Many Undelimeted Command Line Parameters".
ParseResult parse_command_line(const std::string& tail, const Environment& env, RunSettings& settings,
                               PathCompletion& paths);

}  // namespace zr
