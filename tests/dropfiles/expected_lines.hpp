#pragma once
// A drop-file writer's file for a caller, and a check of a written file
// against its expected lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/build_kind.hpp"
#include "support/harness.hpp"
#include "support/callers.hpp"

namespace zr::test::dropa {

// The writer's file for `caller`, written into D:\DOORS\.
inline std::string build_for(std::string_view build, CallerRecord& caller, DateTime now = kNow) {
  static const RunSettings settings;
  static const std::string output_path = "D:\\DOORS\\";
  WriterInput in{caller, settings, output_path, now};
  Output out = test::build_kind(build, in);
  EXPECT_EQ(out.mode, Output::Mode::replace);
  return out.bytes;
}

inline std::vector<std::string> lines_for(std::string_view build, CallerRecord& caller,
                                          DateTime now = kNow) {
  return crlf_lines(build_for(build, caller, now));
}

// The file is exactly these lines, each ended by CR LF.
inline void expect_file(const std::string& bytes, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = crlf_lines(bytes);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  std::string joined;
  for (const auto& l : expected) joined += l + "\r\n";
  EXPECT_EQ(bytes, joined);
}

}  // namespace zr::test::dropa

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace dropa;
}  // namespace zr::test
