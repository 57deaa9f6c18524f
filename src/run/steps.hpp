#pragma once
// The steps of a run, in order, each with the section name the failure
// report gives while it runs and what it checks. The run executes them and
// --check reports them, both through this one list, so the two cannot
// drift apart.
#include <span>
#include <string_view>

#include "caller/run_context.hpp"

namespace zr {

enum class Step {
  parameters,     // the command line
  configuration,  // the configuration file
  caller,         // the input path and the caller's files
  variables,      // what the run settles of the caller
  door_type,      // the door type and the output path
  files,          // the files of the door type, each in its kind's section
  door,           // the door started (--run)
  closing,        // the closing screen
};

struct RunStep {
  Step step;
  std::string_view section;  // empty: each file's own, its kind's section name
  std::string_view checks;   // what --check lists for it
};

// Every step, in the order a run takes them.
std::span<const RunStep> run_steps();

// The step's row.
const RunStep& run_step(Step step);

// The run enters a step: the failure report names its section from here on.
void enter(RunContext& ctx, Step step);

// Whether `section` is that of a step's own (not a file's).
bool is_step_section(std::string_view section);

// What the variables step settles last, in a run and in --check alike: the
// forced time, and the doorway folder in upper case as DOS names it.
void settle_variables(RunContext& ctx);

}  // namespace zr
