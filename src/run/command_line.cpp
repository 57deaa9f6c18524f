/*
 * Reads the upper-cased command tail word by word into the run settings, over the paths the
 * environment gives. split_off cuts off one word at a time, and both parse_command_line and
 * command_line_node loop until it yields an empty one, so they stop at the same place. Options are
 * known by their first two characters; other words of two characters or more fill door type, input
 * path and output path in that order. Doubtful words add a warning and the parse goes on, while a
 * bad node number or a fourth positional word throws.
 */
#include "run/command_line.hpp"

#include "caller/caller_record.hpp"
#include "doortypes/door_types.hpp"
#include "caller/sysop_password.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// The text before the first blank; the remainder becomes what follows it.
std::string split_off(std::string& remainder) {
  // Of "A  B" the first call gives "A" and leaves " B"; the second finds the blank at 0 and gives
  // an empty word, which ends the callers' loops.
  auto blank = remainder.find(' ');
  std::string argument;
  if (blank == std::string::npos) {
    argument = remainder;
    remainder.clear();
  } else {
    argument = remainder.substr(0, blank);
    remainder = remainder.substr(blank + 1);
  }
  return argument;
}

// form, meaning
constexpr OptionHelp kOptions[] = {
    {"-A<note>", "log the run in ACTIVITY.QVX (input path); the first _ is a blank"},
    {"-D", "also write the doorway file (ZR.DAT line 8) into line 7's folder"},
    {"-N<node>", "the node number, 1 to 3 digits (names DORINFO<node>.DEF)"},
    {"-T<minutes>", "lower the caller's time to this many minutes (never adds time)"},
    {"-F<kind>", "read the caller from another board's drop file in the input path"},
    {"-C<host>:<port>", "--run: connect to the board's port; the door gets the socket"},
};

// The node of "-N": one to three decimal digits, leading zeros dropped
// ("007" is node 7), or nothing. It becomes part of a file name
// (DORINFOx.DEF), so nothing else may pass.
std::string checked_node(const std::string& value) {
  // A -N without a value passes as an empty node instead of failing; the parse then watches for
  // digits typed apart from it.
  if (value.empty()) return value;
  std::optional<std::string> node = node_number(value);
  if (!node) {
    throw Failure::with_message("Invalid Node Number")
        .explained("-N" + value + " is not a node number; give it as 1 to 3 digits, as in -N7");
  }
  return *node;
}

// Whether a -T text begins with a number (an optional sign, then a digit,
// or a point and a digit), as its value is read.
bool begins_with_number(std::string_view v) {
  // "-.5" and "30X" pass; "+", "." and an empty text do not.
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) v.remove_prefix(1);
  if (!v.empty() && v[0] == '.') v.remove_prefix(1);
  return !v.empty() && v[0] >= '0' && v[0] <= '9';
}

bool all_digits(std::string_view v) { return !v.empty() && v.find_first_not_of("0123456789") == std::string_view::npos; }

}  // namespace

std::string no_door_type(const std::string& door_type) {
  return door_type + " is no door type (zr --help lists them)";
}

std::string command_tail(const std::vector<std::string>& arguments) {
  std::string tail;
  for (const std::string& argument : arguments) {
    if (argument.empty()) continue;
    if (!tail.empty()) tail += ' ';
    tail += argument;
  }
  return tail;
}

void read_environment(const Environment& env, RunSettings& s) {
  // "lower" as a sysop may type it: any case, blanks around it aside.
  s.lower_case_names = lower_ascii(trim_blanks(env.value("QVXCASE"))) == "lower";
  s.native = lower_ascii(trim_blanks(env.value("QVXNATIVE"))) == "y";
  // The password and the error folder are kept exactly as set, blanks included, unlike the two
  // words above.
  s.sysop_password = env.value(kSysopPasswordVariable);
  s.error_folder = env.value("QVXERR");
}

std::span<const OptionHelp> command_line_options() { return kOptions; }

std::string command_line_node(const std::string& tail) {
  // For a tail of blanks alone the search gives npos, which min turns into the tail's length, so
  // substr yields an empty text instead of throwing.
  std::string remainder = upper_ascii(tail.substr(std::min(tail.size(), tail.find_first_not_of(' '))));
  std::string node;
  for (std::string argument = split_off(remainder); !argument.empty(); argument = split_off(remainder)) {
    // A later -N replaces an earlier one, even when it is no node number: "-N3 -NX" gives an empty
    // node.
    if (argument.rfind("-N", 0) == 0) node = node_number(argument.substr(2)).value_or("");
  }
  return node;
}

ParseResult parse_command_line(const std::string& tail, const Environment& env, RunSettings& s,
                               PathCompletion& paths) {
  auto first = tail.find_first_not_of(' ');
  std::string remainder = upper_ascii(first == std::string::npos ? std::string() : tail.substr(first));

  std::string argument = split_off(remainder);
  if (argument.empty() && remainder.empty()) return ParseResult::usage;

  // The environment's paths go in first. Typed ones are held in cli_input and cli_output until the
  // loop ends, because an empty one there tells that its position is still free.
  s.input_path = paths.complete(env.value("QVXIN"));
  s.output_path = paths.complete(env.value("QVXOUT"));

  std::string cli_input;
  std::string cli_output;
  std::string bare;  // "-N" or "-T" when the argument before was that option without its value
  while (!argument.empty()) {
    std::string head = argument.substr(0, 2);
    std::string value = argument.size() > 2 ? argument.substr(2) : std::string();
    // The option before a value typed apart from it: "-N 2".
    const std::string apart = all_digits(argument) ? bare : std::string();
    // Cleared for each word, so that only digits directly after a valueless -N or -T are tied to
    // it.
    bare.clear();
    if (head == "-A") {
      s.activity_requested = true;
      // Only the first underscore changes: "-ABACK_AT_TEN" logs "BACK AT_TEN".
      if (auto u = value.find('_'); u != std::string::npos) value[u] = ' ';
      s.activity_note = value;
    } else if (head == "-D") {
      s.doorway_requested = YesNo::yes;
    } else if (head == "-N") {
      s.node = checked_node(value);
      if (s.node == "0") s.warnings.push_back(argument + " names node 0");
      if (value.empty()) bare = head;
    } else if (head == "-F") {
      s.input_kind = value;  // checked once the line is read
    } else if (head == "-C") {
      s.connect_to = value;  // connected once the caller is read (--run)
    } else if (head == "-T") {
      s.forced_minutes = clamp16(numeric_value(value));
      s.time_forced = YesNo::yes;
      if (!begins_with_number(value)) s.warnings.push_back(argument + " is no time limit; the caller gets 0 minutes");
      if (value.empty()) bare = head;
    } else if (argument.size() >= 2) {
      std::string taken_as;
      if (s.door_type.empty()) {
        s.door_type = argument;
        taken_as = "the door type";
        // Digits typed apart from their option get the more exact warning further down instead of
        // this one.
        if (apart.empty() && !names_door_type(argument)) s.warnings.push_back(no_door_type(argument));
      } else if (cli_input.empty()) {
        cli_input = paths.complete(argument);
        taken_as = "the input path " + cli_input;
      } else if (cli_output.empty()) {
        cli_output = paths.complete(argument);
        taken_as = "the output path " + cli_output;
      } else {
        throw Failure::with_message("Too Many Undelimeted Command Line Parameters")
            .explained("\"" + argument + "\" is a fourth argument after the door type, the input path and the " +
                       "output path; options begin with -A, -D, -F, -N or -T, and zr --help shows the rest");
      }
      if (!apart.empty()) {
        // In "-T 30 DOOR.SYS" the 30 becomes the door type and DOOR.SYS the input path, so the
        // warning names both the place taken and the spelling -T30.
        s.warnings.push_back("\"" + argument + "\" after " + apart + " was taken as " + taken_as + "; write " + apart +
                             argument);
      } else if (argument[0] == '-' && taken_as != "the door type") {
        s.warnings.push_back(argument + " is no option; it was taken as " + taken_as);
      }
    } else if (!apart.empty()) {
      // One character fills no position: in "-N 2" the 2 is dropped and the node stays empty.
      s.warnings.push_back("\"" + argument + "\" after " + apart + " was skipped; write " + apart + argument);
    } else {
      s.warnings.push_back("\"" + argument + "\" was skipped; a word of one character is no argument");
    }
    argument = split_off(remainder);
  }

  if (!cli_input.empty()) s.input_path = cli_input;
  if (!cli_output.empty()) s.output_path = cli_output;
  return ParseResult::run;
}

}  // namespace zr
