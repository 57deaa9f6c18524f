#include "run/failure_report.hpp"

#include <gtest/gtest.h>

namespace zr {
namespace {

TEST(FailureMessage, ErrorNumberWithSignPositionAndSection) {
  EXPECT_EQ(failure_message(Failure(62), "READ-DAT"), "ERROR #  62 in sub READ-DAT .");
  EXPECT_EQ(failure_message(Failure(76), "DOOR.SYS"), "ERROR #  76 in sub DOOR.SYS .");
  EXPECT_EQ(failure_message(Failure::with_message("Unrecognized File Format"), "TYPE-DEFINE"),
            "Unrecognized File Format");
}

TEST(FailureBox, MessageCentringHalvesToEven) {
  struct Case {
    std::size_t length;
    int before;
    int after;
  } cases[] = {
      {24, 27, 27},  // "Unrecognized File Format"
      {44, 17, 17},  // "Too Many Undelimeted Command Line Parameters"
      {29, 25, 24},  // p = 26: 25.5 goes to the even 26
      {27, 25, 26},  // p = 26: 26.5 goes to 26
      {78, 0, 0},
  };
  for (const auto& c : cases) {
    Centring got = centre_in_box(c.length);
    EXPECT_EQ(got.before, c.before) << c.length;
    EXPECT_EQ(got.after, c.after) << c.length;
    EXPECT_EQ(1 + got.before + static_cast<int>(c.length) + got.after + 1, 80);
  }
}

}  // namespace
}  // namespace zr
