/*
 * Turns the program's words into one action and its exit code. The tests run from the special to
 * the general: --version and --init count only when they stand alone and in lower case, then come
 * help, --explain, --check and --run, and whatever is left is a conversion. --check and --run pass
 * their words through the same splitter, so a check and a real run divide the line alike.
 */
#include "run/command.hpp"

#include <algorithm>

#include "run/check.hpp"
#include "run/command_line.hpp"
#include "run/explain.hpp"
#include "run/help.hpp"
#include "run/launch.hpp"
#include "run/run.hpp"
#include "caller/run_context.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// "--run" (any case) as the first argument: the words up to "--" are the
// conversion's command line, the words after it the door's program and its
// arguments, exactly as given.
bool door_run(const std::vector<std::string>& args, std::vector<std::string>& conversion, DoorCommand& door) {
  // On false both outputs stay as they were, and the caller goes on to the next form.
  if (args.empty() || upper_ascii(args[0]) != "--RUN") return false;
  // "--run DOOR.SYS C:\IN -- GAME -N2" gives the conversion DOOR.SYS and C:\IN, and the door GAME
  // and -N2. Without a "--" the door has no words.
  auto split = std::find(args.begin() + 1, args.end(), std::string("--"));
  conversion.assign(args.begin() + 1, split);
  if (split != args.end()) door.words.assign(split + 1, args.end());
  return true;
}

}  // namespace

std::vector<std::string> conversion_words(const std::vector<std::string>& args) {
  std::vector<std::string> conversion;
  DoorCommand door;
  if (door_run(args, conversion, door)) return conversion;
  if (!args.empty() && upper_ascii(args[0]) == "--CHECK") return {args.begin() + 1, args.end()};
  return args;
}

int run_command(Platform& os, Console& text, const std::vector<std::string>& args, const Configuration& config) {
  const std::string tail = command_tail(args);
  if (args.size() == 1 && args[0] == "--version") {
    text.line(kTitle);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--init") {
    const std::string lines = configuration_template();
    // Counts on the template ending its last line with a newline too: find then succeeds each
    // time, and end + 1 moves forward.
    for (std::size_t at = 0; at < lines.size();) {
      const auto end = lines.find('\n', at);
      text.line(std::string_view(lines).substr(at, end - at));
      at = end + 1;
    }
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
    const std::vector<std::string> checked(args.begin() + 1, args.end());
    std::vector<std::string> conversion;
    DoorCommand door;
    if (door_run(checked, conversion, door)) return run_check(os, text, command_tail(conversion), config, &door);
    return run_check(os, text, command_tail(checked), config);
  }
  std::vector<std::string> conversion;
  DoorCommand door;
  if (door_run(args, conversion, door)) return run(os, command_tail(conversion), config, &door);
  return run(os, tail, config);
}

}  // namespace zr
