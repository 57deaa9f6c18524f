#pragma once
// zr --help: the command line, every door type with the files it writes,
// every output kind, option, environment variable and exit code, made from
// the tables the run itself uses.
#include <span>
#include <string_view>

#include "platform/console.hpp"

namespace zr {

// True for a command line that asks for help: --help, -h, -? or /? alone
// (in any case, blanks around it ignored).
bool asks_for_help(std::string_view command_tail);

struct VariableHelp {
  std::string_view name;
  std::string_view meaning;
};
// Every environment variable zr reads.
std::span<const VariableHelp> environment_variables();

void show_help(Console& console);

}  // namespace zr
