// ERRORS.QVX: the line the run writes is the line an explanation reads back,
// through one layout.
#include "services/error_log.hpp"

#include <gtest/gtest.h>

namespace zr {
namespace {

TEST(ErrorLog, WrittenAndReadBackThroughOneLayout) {
  struct Case {
    DateTime when;
    std::string_view message;
    std::string_view line;
  } cases[] = {
      {{2026, 12, 25, 3, 4, 5}, "Cannot Locate *ZR.DAT file!", "12-25-2026  03:04:05  Cannot Locate *ZR.DAT file!"},
      {{1999, 1, 9, 23, 59, 59}, "ERROR # 62 in sub READ-DAT .", "01-09-1999  23:59:59  ERROR # 62 in sub READ-DAT ."},
      {{12026, 7, 1, 0, 0, 0}, "", "07-01-2026  00:00:00  "},  // the year's last four digits
  };
  for (const Case& c : cases) {
    // The date is month first, fields are zero-padded, and two blanks follow both date and time:
    // January 9 gives "01-09-1999  ".
    EXPECT_EQ(error_log_line(c.when, c.message), c.line);
    const std::optional<ErrorLogEntry> read = read_error_log_line(c.line);
    ASSERT_TRUE(read) << c.line;
    // Year 12026 is written as 2026 and its lost digit cannot come back, so the parts are rejoined
    // and compared as text, not with c.when.
    EXPECT_EQ(read->date + "  " + read->time + "  " + read->message, c.line);
    EXPECT_EQ(read->message, c.message);
  }
}

// The fifth line lacks the two blanks after the time; an empty message is accepted only with them,
// as the test above shows.
TEST(ErrorLog, LinesNotOfTheLayout) {
  for (std::string_view line : {"13-25-2026  03:04:05  month 13", "12-25-2026  24:00:00  hour 24",
                                "12-25-2026 03:04:05  one blank", "12/25/2026  03:04:05  slashes",
                                "12-25-2026  03:04:05", "12-00-2026  03:04:05  day 0"}) {
    EXPECT_FALSE(read_error_log_line(line)) << line;
  }
}

TEST(ErrorLog, RunTimeErrorMessageReadBack) {
  EXPECT_EQ(run_time_error_message(62, "READ-DAT"), "ERROR #  62 in sub READ-DAT .");  // the sign position
  EXPECT_EQ(run_time_error_message(-5, "DOOR.SYS"), "ERROR # -5 in sub DOOR.SYS .");
  // Naming std::pair once fixes the list's element type. The dots inside "PCBOARD.SYS(14)" must
  // not end the section; only the closing " ." does.
  for (const auto& [number, section] : {std::pair{62, "READ-DAT"}, {-5, "DOOR.SYS"}, {5, "PCBOARD.SYS(14)"}}) {
    const std::optional<RunTimeError> read = read_run_time_error(run_time_error_message(number, section));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->number, number);
    EXPECT_EQ(read->section, section);
  }
  EXPECT_FALSE(read_run_time_error("Cannot Locate USERS file!"));
  // The wording fits, but X is no number, so nothing is returned.
  EXPECT_FALSE(read_run_time_error("ERROR # X in sub READ-DAT ."));
}

}  // namespace
}  // namespace zr
