// No caller value can add a line to a drop file or end it early.
#include <gtest/gtest.h>

#include "dropfiles/bbsdev_drp.hpp"
#include "dropfiles/callers_fixture.hpp"
#include "dropfiles/callinfo_bbs.hpp"
#include "dropfiles/chain_txt.hpp"
#include "dropfiles/curruser_bbs.hpp"
#include "dropfiles/doorfile_sr.hpp"
#include "dropfiles/dorinfo_def.hpp"

namespace zr {
namespace {

TEST(DropFileLines, NameHoldingCrLfStaysOnItsLine) {
  struct Case {
    const char* file;
    Output (*build)(const WriterInput&);
    std::size_t lines;
    std::size_t name_line;  // from 1
  } cases[] = {
      {"DORINFOx.DEF", build_dorinfo_def, 12, 7},   {"CALLINFO.BBS(WC2)", build_callinfo_wc2, 36, 1},
      {"CALLINFO.BBS(WC113)", build_callinfo_wc113, 33, 1}, {"CALLINFO.BBS(GEN)", build_callinfo_gen, 28, 1},
      {"CHAIN.TXT", build_chain_txt, 30, 2},        {"CURRUSER.BBS", build_curruser_bbs, 14, 1},
      {"DOORFILE.SR", build_doorfile_sr, 7, 1},     {"BBSDEV.DRP", build_bbsdev_drp, 19, 4},
  };
  for (const auto& k : cases) {
    CallerRecord c = test::remote_caller();
    c.full_name = "EVIL\r\n255\x1a";
    c.first_name = "EVIL\r\n255\x1a";
    c.last_name = "X\n";
    c.city = "\rTOWN";
    const auto lines = test::lines_for(k.build, c);
    ASSERT_EQ(lines.size(), k.lines) << k.file;
    EXPECT_EQ(lines[k.name_line - 1], "EVIL  255 ") << k.file;
  }
}

}  // namespace
}  // namespace zr
