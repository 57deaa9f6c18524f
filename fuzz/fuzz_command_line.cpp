// The command line and the environment: the input is the command-line tail,
// then QVXIN, QVXOUT and QVXERR (a part that is not there is a variable that
// is not set). The tail is parsed alone, then run whole over the sample BBS.
#include "run/command_line.hpp"

#include "textio/failure.hpp"
#include "support.hpp"

using namespace zr;

namespace {

const char* const kVariables[] = {"QVXIN", "QVXOUT", "QVXERR"};

void check_parse(const std::string& tail, const MapEnvironment& env) {
  RunSettings settings;
  PathCompletion paths;
  try {
    if (parse_command_line(tail, env, settings, paths) == ParseResult::usage) {
      fuzz::check(tail.find_first_not_of(' ') == std::string::npos, "the usage screen for a command line with an argument");
      return;
    }
  } catch (const Failure& f) {
    // The two refusals of a command line: too many bare words, and a "-N"
    // that is not 1 to 3 digits.
    fuzz::check(f.message() == "Too Many Undelimeted Command Line Parameters" || f.message() == "Invalid Node Number",
                "parsing failed with " + std::string(f.what()));
    return;
  }
  for (char c : settings.door_type) fuzz::check(!(c >= 'a' && c <= 'z'), "a door type with lower-case letters");
  for (const std::string* p : {&settings.input_path, &settings.output_path}) {
    fuzz::check(p->empty() || p->back() == '\\', "a path without its closing backslash: " + *p);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts = fuzz::split_parts(data, size);
  test::MemoryRun run;
  run.files = fuzz::sample_files();
  for (std::size_t i = 1; i < parts.size() && i <= 3; ++i) run.env.set(kVariables[i - 1], parts[i]);
  const std::string& tail = parts[0];

  check_parse(tail, run.env);

  const auto before = run.files.files();
  run.run(tail);
  fuzz::check_run_ends_well(run, before, "command line");
  fuzz::check(run.files.contents("C:\\PCB\\ZR.DAT") == before.at("C:\\PCB\\ZR.DAT"), "ZR.DAT was changed");
  return 0;
}
