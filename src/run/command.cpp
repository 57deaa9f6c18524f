#include "run/command.hpp"

#include "run/check.hpp"
#include "run/command_line.hpp"
#include "run/explain.hpp"
#include "run/help.hpp"
#include "run/run.hpp"
#include "caller/run_context.hpp"
#include "textio/text.hpp"

namespace zr {

int run_command(Platform& os, Console& text, const std::vector<std::string>& args) {
  const std::string tail = command_tail(args);
  if (args.size() == 1 && args[0] == "--version") {
    text.line(kTitle);
    return 0;
  }
  if (asks_for_help(tail)) {
    show_help(text);
    return 0;
  }
  if (!args.empty() && upper_ascii(args[0]) == "--EXPLAIN") {
    return run_explain(os, text, std::vector<std::string>(args.begin() + 1, args.end()));
  }
  if (!args.empty() && upper_ascii(args[0]) == "--CHECK") {
    return run_check(os, text, command_tail(std::vector<std::string>(args.begin() + 1, args.end())));
  }
  return run(os, tail);
}

}  // namespace zr
