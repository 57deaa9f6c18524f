// The one list of run steps: each step's section is the run's, and --check
// reports the steps in the order the run takes them.
#include "run/steps.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/memory_run.hpp"

namespace zr {
namespace {

TEST(RunSteps, EachSectionOnceTheFilesTheirKindsOwn) {
  std::set<std::string_view> sections;
  for (const RunStep& s : run_steps()) {
    EXPECT_EQ(&run_step(s.step), &s);
    EXPECT_EQ(s.section.empty(), s.step == Step::files);
    if (s.section.empty()) continue;
    EXPECT_TRUE(sections.insert(s.section).second) << s.section;
    EXPECT_TRUE(is_step_section(s.section)) << s.section;
  }
  EXPECT_FALSE(is_step_section("DOOR.SYS"));
}

// A run of the sample BBS checked: each step that checks something is on
// the checklist, in the order of the list.
TEST(RunSteps, CheckReportsThemInTheRunsOrder) {
  test::MemoryRun run;
  run.load_sample();
  ASSERT_EQ(run.command(test::check_args("FORCE")), 0) << run.screen;
  std::size_t at = 0;
  for (const RunStep& s : run_steps()) {
    if (s.checks.empty() || s.step == Step::door) continue;  // the door: with --run only
    const std::size_t found = run.screen.find("ok    " + std::string(s.checks) + ": ", at);
    ASSERT_NE(found, std::string::npos) << s.checks << " after offset " << at << " in\n" << run.screen;
    at = found;
  }
}

}  // namespace
}  // namespace zr
