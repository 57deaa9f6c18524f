// No caller value can add a line to a drop file or end it early.
#include <gtest/gtest.h>

#include "dropfiles/bbsdev_drp.hpp"
#include "dropfiles/expected_lines.hpp"
#include "dropfiles/callinfo_bbs.hpp"
#include "dropfiles/chain_txt.hpp"
#include "dropfiles/curruser_bbs.hpp"
#include "dropfiles/doorfile_sr.hpp"
#include "dropfiles/dorinfo_def.hpp"

namespace zr {
namespace {

// Each CR, LF and Ctrl-Z becomes one blank, so "EVIL", CR, LF, "255", Ctrl-Z reads "EVIL", two
// blanks, "255" and one blank.
TEST(DropFileLines, NameHoldingCrLfStaysOnItsLine) {
  struct Case {
    const char* file;
    std::string_view build;
    std::size_t lines;
    std::size_t name_line;  // from 1
  } cases[] = {
      {"DORINFOx.DEF", "DORINFOx.DEF", 12, 7},   {"CALLINFO.BBS(WC2)", "CALLINFO.BBS(WC2)", 36, 1},
      {"CALLINFO.BBS(WC113)", "CALLINFO.BBS(WC113)", 33, 1}, {"CALLINFO.BBS(GEN)", "CALLINFO.BBS(GEN)", 28, 1},
      {"CHAIN.TXT", "CHAIN.TXT", 30, 2},        {"CURRUSER.BBS", "CURRUSER.BBS", 14, 1},
      {"DOORFILE.SR", "DOORFILE.SR", 7, 1},     {"BBSDEV.DRP", "BBSDEV.DRP", 19, 4},
  };
  for (const auto& k : cases) {
    CallerRecord c = test::marked_caller();
    c.full_name = "EVIL\r\n255\x1a";
    // The same text goes into both names, so one expected value serves whether a file's tested
    // line holds the full or the first name.
    c.first_name = "EVIL\r\n255\x1a";
    c.last_name = "X\n";
    c.city = "\rTOWN";
    const auto lines = test::lines_for(k.build, c);
    // The count is what catches a break let through from the last name or city, whose own lines
    // are not compared.
    ASSERT_EQ(lines.size(), k.lines) << k.file;
    EXPECT_EQ(lines[k.name_line - 1], "EVIL  255 ") << k.file;
  }
}

}  // namespace
}  // namespace zr
