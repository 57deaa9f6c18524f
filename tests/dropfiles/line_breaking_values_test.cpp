// No value can add a line to a text drop file or end it early: a CR, LF or
// Ctrl-Z inside a caller's name is written as a blank.
#include <gtest/gtest.h>

#include "dropfiles/bbsinfo_oo.hpp"
#include "support/writer_call.hpp"
#include "dropfiles/info_bbs.hpp"
#include "dropfiles/opendoor_sys.hpp"
#include "dropfiles/sfdoors_dat.hpp"
#include "dropfiles/userinfo_txt.hpp"

namespace zr::test {
namespace {

TEST(LineBreakingValues, NameWithCrLfAndCtrlZStaysOnItsLine) {
  HostCall h;
  h.name = "EVE X\r\n255\x1a";  // a forged line after the name, then an early end of file
  const std::string full = "EVE X  255 ";
  struct Case {
    const char* file;
    std::string_view writer;
    std::size_t lines;
    std::size_t name_line;  // from 1
    std::string name;
  } cases[] = {
      {"INFO.BBS", "INFO.BBS", 10, 1, full},
      {"BBSINFO.OO", "BBSINFO.OO", 4, 1, full},
      {"OPENDOOR.SYS", "OPENDOOR.SYS", 8, 6, "X  255 "},  // last name
      {"SFDOORS.DAT", "SFDOORS.DAT", 20, 2, full},
      {"USERINFO.TXT", "USERINFO.TXT", 5, 1, full},
  };
  for (const auto& c : cases) {
    HostWriterCall call(host_caller(h));
    const std::string bytes = call.build(c.writer).bytes;
    EXPECT_EQ(bytes.find('\x1a'), std::string::npos) << c.file;
    auto lines = crlf_lines(bytes);
    ASSERT_EQ(lines.size(), c.lines) << c.file;
    EXPECT_EQ(lines[c.name_line - 1], c.name) << c.file;
  }
}

TEST(LineBreakingValues, BoardAndSysopNamesInOpendoorSys) {
  HostWriterCall call;
  call.caller.config.board_name = "BOARD\rX";
  call.caller.config.sysop_first_name = "SAM\n";
  auto lines = call.lines("OPENDOOR.SYS");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "BOARD X");
  EXPECT_EQ(lines[1], "SAM ");
  EXPECT_EQ(lines[2], "SYSOP");
}

}  // namespace
}  // namespace zr::test
