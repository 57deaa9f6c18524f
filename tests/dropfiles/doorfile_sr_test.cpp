#include "dropfiles/doorfile_sr.hpp"

#include <gtest/gtest.h>

#include "dropfiles/expected_lines.hpp"

namespace zr {
namespace {

using test::expect_file;
using test::lines_for;

const std::vector<std::string> kRemote = {
    "JOHN Q PUBLIC",  // 1 caller name
    "-1",             // 2 graphics, always
    "-1",             // 3 extended characters, always
    "23",             // 4 page length
    "2400",           // 5 connect rate, no trailing blank
    "2",              // 6 port
    "55",             // 7 minutes left
};

TEST(DoorfileSr, RemoteCaller) {
  CallerRecord c = test::marked_caller();
  expect_file(test::build_for("DOORFILE.SR", c), kRemote);
}

TEST(DoorfileSr, LocalCallerWithoutGraphics) {
  CallerRecord c = test::marked_local_caller();  // graphics "N": lines 2 and 3 stay "-1"
  std::vector<std::string> expected = kRemote;
  expected[4] = "0";  // 5 rate 0
  expected[5] = "0";  // 6 port 0
  expect_file(test::build_for("DOORFILE.SR", c), expected);
}

TEST(DoorfileSr, SysopShownAsSysop) {
  CallerRecord c = test::marked_caller();
  c.full_name = "Sam Sysop";
  c.is_sysop = YesNo::yes;
  EXPECT_EQ(lines_for("DOORFILE.SR", c)[0], "SYSOP");
}

TEST(DoorfileSr, Minutes) {
  CallerRecord c = test::marked_caller();
  for (std::int16_t minutes : {-3, 600, 32767}) {
    c.time_left = minutes;
    EXPECT_EQ(lines_for("DOORFILE.SR", c)[6], std::to_string(minutes));
  }
}

}  // namespace
}  // namespace zr
