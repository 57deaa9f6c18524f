#pragma once
// Callers for the drop-file writers, and a check of a written file against
// its expected lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/build_kind.hpp"
#include "support/harness.hpp"
#include "support/sample_caller.hpp"

namespace zr::test::dropa {

// JOHN Q PUBLIC of the sample BBS, remote on COM2 at 2400, as the run fills
// him at 12/22/26 20:17.
// Fields that no input fills carry distinct values here, so that a line
// taken from the wrong field shows.
inline CallerRecord remote_caller() {
  CallerRecord c = sample_caller(kNow);
  c.page_length = "23";
  c.caller_alarm = YesNo::no;
  c.last_scan_date = "12/01/26";
  c.birth_date = "07/04/66";
  c.last_message_read = 77;
  c.protocol_letter = "Z";
  c.time_on = "20:17";
  c.time_allowed = 60;
  c.download_k_today = 1024;
  c.download_k_limit = 2048;
  c.download_files_today = 4;
  c.daily_file_limit = 20;
  c.node = "1";
  c.config.board_name = "THE SAMPLE BOARD";
  c.config.sysop_first_name = "SAM";
  c.config.sysop_last_name = "SYSOP";
  c.config.sysop_name = "SAM SYSOP";
  c.config.sysop_named = true;  // as ZR.DAT names him
  return c;
}

// The same caller at the local keyboard, without graphics.
inline CallerRecord local_caller() {
  CallerRecord c = remote_caller();
  c.baud_rate = "0";
  c.comm_port = "COM0";
  c.call_mode = CallMode::local;
  c.port_digit = "0";
  c.port_number = 0;
  c.baud_locked = RateLock::local;
  c.graphics = YesNo::no;
  return c;
}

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
