#include <gtest/gtest.h>

#include "support/callers.hpp"
#include "support/writer_call.hpp"
#include "emulation/rbbs_pc_def.hpp"

namespace zr::test {
namespace {

// Lines 2 to 10, alike in both layouts, for a board named THE HUB.
const std::vector<std::string> kCommonLines = {
    // 2 file names, modem setup, batch files
    R"("C:MESSAGES","C:MESSAGES.BAK","C:CALLERS","C:COMMENTS","C:USERS","C:WELCOME","C:NEWUSER","DIR","",-1,"ATM0Q1S2=255S10=30E0S0=0Q0X1","",2,15,1,1,"C:RBBS.BAT","C:RCTTY.BAT")",
    // 3 help files, bulletins, trash can
    R"("NO","","HELP03","HELP04","HELP07","HELP09","C:BULLET","C:BULLET","C:",-1,-1,10,0,0,0,16,2,"C:TRASHCAN")",
    // 4 file security, password file
    R"(0,5,10,"C:FILESEC",10,"RBBS-PC",5,10,10,10,10,10,10,10,"C:PASSWRDS",3,5,10,8,0)",
    // 5 seventeen fives, an empty string, 180
    R"(5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,"",180)",
    // 6 levels, the board name from ZR.DAT line 1, two blanks, "1200" as a string
    R"(5,0,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,0,5,0,0,0,"THE HUB",0,0,"  ","1200")",
    // 7 file areas, "UC " with its blank
    R"(0,"C:",5,0,"UC ","C:DIR.CAT",0,40,-1,-1,-1,"C:","HLP","ABCDEFGHIJKLMNOPQ","PLOVERT","QUIBBLEWORN","H?QX","1234567")",
    // 8 menus, eight zeros among the numbers
    R"("C:","","C:MENUA","",-1,0,"NAME",1,31,"",0,0,0,0,0,60,365,0,0,0,0,0,0,0,0,"",-1,-1,0,0,0,0,10,0)",
    // 9 five and two empty strings, upload catalogue, modem commands
    R"(-1,5,3,0,0,128,0,-1,"","","","","","C:","UPCAT","","",10,2,1,-1,0,0,0,0,"C:",0,-1,-1,0,"ATZ","ATS1?")",
    // 10 modem commands and numbers, no 1018
    R"("ATQ0X1V1A","ATQ1E1H1M0","C:",0,0,1016,1017,1019,1020,1021,1022)",
};

// Line 1: the sysop John Smith from ZR.DAT lines 2 and 3.
const std::string kLine1v15 =
    R"("CC","RBBS-PC","CPC15","JOHN","SMITH",1,800,2200,72,1,1,"99",0,6,0,0,0,)"
    R"("C:MENU1","C:MENU2","C:MENU3","C:MENU4","C:MENU5","C:CONFERENCE",0,-1,0,23,19,-1,"C:")";
const std::string kLine1v16 =
    R"("CC","RBBS-PC","CPC15","JOHN","SMITH",1,800,2200,72,1,1,"99",0,6,0,0,0,)"
    R"("C:MENU1","C:MENU2","C:MENU3","C:MENU4","C:MENU5","C:MENU6","C:CONFENCE",0,-1,0,23,19,-1,"C:")";

using Build = std::string_view;

std::string build(Build writer, WriterCall& call) {
  WriterInput in = call.input();
  Output out = test::build_kind(writer, in);
  EXPECT_EQ(out.mode, Output::Mode::replace);
  return out.bytes;
}

std::string file_of(const std::string& line1) {
  std::string f = line1 + "\r\n";
  for (const auto& l : kCommonLines) f += l + "\r\n";
  return f;
}

// The items of a line: commas outside double quotes separate them.
std::vector<std::string> items(const std::string& line) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

TEST(RbbsPcDef, BothLayoutsByteExact) {
  struct Case {
    const char* name;
    Build writer;
    const std::string& line1;
  } cases[] = {
      {"15.1", "RBBS-PC.DEF(15)", kLine1v15},
      {"16.1", "RBBS-PC.DEF(16)", kLine1v16},
  };
  for (const auto& c : cases) {
    WriterCall remote{hub_caller()};
    EXPECT_EQ(build(c.writer, remote), file_of(c.line1)) << c.name;
    // Nothing of the caller or the line goes in: a local caller, another
    // output path, the same file.
    WriterCall local{hub_local_caller(), ""};
    EXPECT_EQ(build(c.writer, local), file_of(c.line1)) << c.name;
  }
}

TEST(RbbsPcDef, ItemsPerLine) {
  const std::size_t common[] = {18, 18, 20, 19, 30, 18, 34, 32, 11};  // lines 2 to 10
  struct Case {
    Build writer;
    std::size_t line1;
  } cases[] = {{"RBBS-PC.DEF(15)", 30}, {"RBBS-PC.DEF(16)", 31}};
  for (const auto& c : cases) {
    WriterCall call{hub_caller()};
    const auto lines = crlf_lines(build(c.writer, call));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(items(lines[0]).size(), c.line1);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(items(lines[i + 1]).size(), common[i]) << "line " << i + 2;
  }
}

TEST(RbbsPcDef, ZrDatValuesWrittenUnchangedBetweenQuotes) {
  ZrConfig z = hub_config();
  z.sysop_first_name = "JO, \"JR\"";
  z.sysop_last_name = "";
  z.board_name = "A\r\nB";  // no value can break a line
  WriterCall call{hub_caller_on({}, z)};
  const auto lines = crlf_lines(build("RBBS-PC.DEF(16)", call));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].substr(0, 45), R"("CC","RBBS-PC","CPC15","JO, "JR"","",1,800,22)");
  EXPECT_NE(lines[5].find(R"(,"A  B",)"), std::string::npos) << lines[5];
}

}  // namespace
}  // namespace zr::test
