#pragma once
// One drop-file writer called on a caller read from the host's records
// (host_caller of support/callers.hpp), with the sample BBS's folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/build_kind.hpp"
#include "support/callers.hpp"
#include "support/harness.hpp"

namespace zr::test::dropb {

// One writer called on a caller, as the dispatch calls it.
struct WriterCall {
  CallerRecord caller;
  RunSettings settings = [] {
    RunSettings s;
    s.door_type = "FORCE";
    s.input_path = "C:\\PCB\\";
    s.output_path = "C:\\DOORS\\";
    return s;
  }();

  explicit WriterCall(CallerRecord c = host_caller()) : caller(std::move(c)) {}

  Output build(std::string_view writer) {
    WriterInput in{caller, settings, settings.output_path, kNow};
    return test::build_kind(writer, in);
  }

  // A text file's lines; fails the test unless it is a text file in CR LF.
  std::vector<std::string> lines(std::string_view writer) {
    Output out = build(writer);
    EXPECT_EQ(out.mode, Output::Mode::replace);
    return crlf_lines(out.bytes);
  }
};

}  // namespace zr::test::dropb

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace dropb;
}  // namespace zr::test
