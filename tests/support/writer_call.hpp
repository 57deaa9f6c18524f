#pragma once
// One writer called on a caller as the dispatch calls it, with the output
// path, run settings, environment and clock a test sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/build_kind.hpp"
#include "support/callers.hpp"
#include "platform/environment.hpp"
#include "support/harness.hpp"

namespace zr::test {

struct WriterCall {
  explicit WriterCall(CallerRecord c, std::string path = "C:\\DOORS\\")
      : caller(std::move(c)), output_path(std::move(path)) {}

  CallerRecord caller;
  std::string output_path;
  RunSettings settings;
  DateTime now = kNow;

  WriterInput input() { return WriterInput{caller, settings, output_path, now}; }
  Output build(std::string_view writer) {
    WriterInput in = input();
    return build_kind(writer, in);
  }

  // A text file's lines; fails the test unless it is a text file in CR LF.
  std::vector<std::string> lines(std::string_view writer) {
    Output out = build(writer);
    EXPECT_EQ(out.mode, Output::Mode::replace);
    return crlf_lines(out.bytes);
  }
};

// A writer called as a run on the sample BBS calls it: the caller read from
// the host's records (host_caller), door type FORCE, input path C:\PCB\,
// output path C:\DOORS\.
struct HostWriterCall : WriterCall {
  explicit HostWriterCall(CallerRecord c = host_caller()) : WriterCall(std::move(c)) {
    settings.door_type = "FORCE";
    settings.input_path = "C:\\PCB\\";
    settings.output_path = output_path;
  }
};

}  // namespace zr::test
