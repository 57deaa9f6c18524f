/*
 * Looks up one fixed table of steps by linear search, and entering a step copies its section name
 * into the run context, where it stays until the next step.
 */
#include "run/steps.hpp"

#include "services/call_services.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// step, section name, what --check lists for it (the closing checks nothing)
constexpr RunStep kSteps[] = {
    {Step::parameters, "PARAMETERS", "command line"},
    {Step::configuration, "READ-CFG", "configuration file"},
    {Step::caller, "READ-DAT", "input path"},
    {Step::variables, "VAR-FILL", "activity log"},
    {Step::door_type, "TYPE-DEFINE", "door type"},
    {Step::files, "", "file"},
    {Step::door, "RUN-DOOR", "door"},
    {Step::closing, "FINI", {}},
};

}  // namespace

std::span<const RunStep> run_steps() { return kSteps; }

const RunStep& run_step(Step step) {
  for (const RunStep& s : kSteps) {
    if (s.step == step) return s;
  }
  // Reached only for a value with no row; the reference returned must still name a real one.
  return kSteps[0];
}

void enter(RunContext& ctx, Step step) { ctx.section = std::string(run_step(step).section); }

bool is_step_section(std::string_view section) {
  for (const RunStep& s : kSteps) {
    // The files row has an empty section, so without the first test an empty name would match it.
    if (!s.section.empty() && s.section == section) return true;
  }
  return false;
}

void settle_variables(RunContext& ctx) {
  // Prints its line even when no time is forced.
  force_time(ctx);
  ctx.caller.config.doorway_path = upper_ascii(ctx.caller.config.doorway_path);
}

}  // namespace zr
