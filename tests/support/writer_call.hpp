#pragma once
// One writer called on a caller as the dispatch calls it, with the output
// path, run settings, environment and clock a test sets.
#include <string>

#include "support/build_kind.hpp"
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
};

}  // namespace zr::test
