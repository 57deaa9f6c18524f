#include "dropfiles/dorinfo_def.hpp"

#include <gtest/gtest.h>

#include "dropfiles/expected_lines.hpp"

namespace zr {
namespace {

using test::expect_file;
using test::lines_for;

const std::vector<std::string> kRemote = {
    "THE SAMPLE BOARD",      // 1 board name
    "SAM",                   // 2 sysop first name
    "SYSOP",                 // 3 sysop last name
    "COM2",                  // 4 port, no colon
    "2400 BAUD,N,8,1",       // 5 line settings: one blank after the rate
    "0",                     // 6 network flag
    "JOHN",                  // 7 caller first name
    "Q PUBLIC",              // 8 caller last name, without the name field's padding
    "SPRINGFIELD, IL",       // 9 calling from
    "1",                     // 10 graphics
    "30",                    // 11 security level
    "55",                    // 12 minutes left
};

TEST(DorinfoDef, RemoteCaller) {
  CallerRecord c = test::marked_caller();
  expect_file(test::build_for("DORINFOx.DEF", c), kRemote);
}

TEST(DorinfoDef, LocalCaller) {
  CallerRecord c = test::marked_local_caller();
  std::vector<std::string> expected = kRemote;
  expected[3] = "COM0";          // 4 port carries the digit 0
  expected[4] = "0 BAUD,N,8,1";  // 5 rate 0
  expected[9] = "0";             // 10 no graphics
  expect_file(test::build_for("DORINFOx.DEF", c), expected);
}

TEST(DorinfoDef, SevenBitLineAndTimes) {
  CallerRecord c = test::marked_caller();
  c.graphics = YesNo::no;  // graphics mode "7" leaves graphics at "N"
  c.data_bits = "7";
  c.parity = "E";
  c.stop_bits = "1";
  auto lines = lines_for("DORINFOx.DEF", c);
  EXPECT_EQ(lines[4], "2400 BAUD,E,7,1");
  EXPECT_EQ(lines[9], "0");

  for (std::int16_t minutes : {-3, 0, 600, 32767}) {
    c.time_left = minutes;
    EXPECT_EQ(lines_for("DORINFOx.DEF", c)[11], std::to_string(minutes));
  }
}

TEST(DorinfoDef, EmptyConfigurationLinesGiveEmptyLines) {
  CallerRecord c = test::marked_caller();
  c.config.board_name = "";
  c.config.sysop_last_name = "";
  auto lines = lines_for("DORINFOx.DEF", c);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "SAM");
  EXPECT_EQ(lines[2], "");
}

// The node's mark in the name: digits to 9, letters A to Z for 10 to 35, the
// number from 36 up; a node that is no number stands as it is.
TEST(DorinfoDef, FileNameCarriesTheNodeMark) {
  const FileKind* w = find_kind("DORINFOx.DEF");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->section, "DORINFOX.DEF");
  CallerRecord c = test::marked_caller();
  struct Case {
    const char* node;
    const char* file;
  } cases[] = {
      {"1", "DORINFO1.DEF"},     {"0", "DORINFO0.DEF"},     {"9", "DORINFO9.DEF"},
      {"10", "DORINFOA.DEF"},    {"12", "DORINFOC.DEF"},    {"35", "DORINFOZ.DEF"},
      {"36", "DORINFO36.DEF"},   {"255", "DORINFO255.DEF"}, {"012", "DORINFOC.DEF"},  // leading zeros aside
      {"1X", "DORINFO1X.DEF"},   {"", "DORINFO.DEF"},
  };
  for (const auto& k : cases) {
    c.node = k.node;
    EXPECT_EQ(file_name(*w, c), k.file) << k.node;
  }
  // The kind is spelled with a lower-case x; upper case selects nothing.
  EXPECT_EQ(find_kind("DORINFOX.DEF"), nullptr);
}

}  // namespace
}  // namespace zr
