// zr --help: made from the door-type table, the catalogue and the option
// and environment lists, so that no row can be missing from it; printed on
// standard output with exit code 0 for each way of asking, and nothing else
// happens.
#include "run/help.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "doortypes/door_types.hpp"
#include "doortypes/catalogue.hpp"
#include "dropfiles/input_kinds.hpp"
#include "run/command_line.hpp"
#include "support/harness.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> help_lines() {
  std::string text;
  TextConsole console(ConsoleMode{}, [&](std::string_view b) { text.append(b); });
  show_help(console);
  std::vector<std::string> lines;
  for (std::size_t pos = 0, end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1) {
    lines.push_back(text.substr(pos, end - pos));
  }
  return lines;
}

// The line that begins, after two blanks, with `word` and a blank.
std::string line_of(const std::vector<std::string>& lines, std::string_view word) {
  for (const std::string& l : lines) {
    if (l.rfind("  " + std::string(word) + " ", 0) == 0) return l;
  }
  return {};
}

TEST(Help, EveryDoorTypeWithItsFilesInOrder) {
  const auto lines = help_lines();
  CallerRecord caller;
  caller.node = "<node>";
  for (const DoorType& t : all_door_types()) {
    SCOPED_TRACE(t.keyword);
    std::string line = line_of(lines, t.keyword);
    ASSERT_FALSE(line.empty());
    // Two blanks at least between the shown name and the files, however
    // long the name.
    EXPECT_NE(line.find(" " + std::string(t.shown) + "  "), std::string::npos) << line;
    // Files past 80 columns go on below, in the files' column.
    const auto row = std::find(lines.begin(), lines.end(), line);
    const std::size_t files_column = line.find_first_not_of(' ', line.find(std::string(t.shown)) + t.shown.size());
    for (auto next = row + 1; next != lines.end() && next->size() > files_column &&
                              next->find_first_not_of(' ') == files_column;
         ++next) {
      line += " " + next->substr(files_column);
    }
    std::string files;
    for (std::string_view kind : t.kinds) {
      if (kind.empty()) continue;
      const FileKind* w = find_kind(kind);
      ASSERT_NE(w, nullptr) << kind;
      files += (files.empty() ? "" : ", ") + file_name(*w, caller, t.keyword);
    }
    if (t.to_doorway) files = "ZR.DAT line 8's kind in line 7's folder" + files;
    EXPECT_EQ(line.substr(line.size() - files.size()), files) << line;
  }
}

TEST(Help, EveryOutputKindOptionVariableAndExitCode) {
  const auto lines = help_lines();
  CallerRecord caller;
  caller.node = "<node>";
  for (const FileKind& w : output_kinds()) {
    const std::string line = line_of(lines, w.kind);
    ASSERT_FALSE(line.empty()) << w.kind;
    EXPECT_EQ(line.substr(line.size() - file_name(w, caller).size()), file_name(w, caller)) << line;
  }
  for (const OptionHelp& o : command_line_options()) EXPECT_NE(line_of(lines, o.form), "") << o.form;
  std::string help;
  for (const std::string& l : lines) help += l + "\n";
  for (const FileKind* k : input_kinds()) EXPECT_NE(help.find(input_name(*k)), std::string::npos) << k->kind;
  for (const VariableHelp& v : environment_variables()) EXPECT_NE(line_of(lines, v.name), "") << v.name;
  for (const char* name : {"QVXIN", "QVXOUT", "QVXERR", "QVXDRIVES", "QVXPORTS", "QVXCASE", "QVXSYSPW", "QVXQUIET",
                           "QVXKEEP", "NO_COLOR"}) {
    EXPECT_NE(line_of(lines, name), "") << name;
  }
  for (const char* command : {"zr --check", "zr --run", "zr --explain", "zr --version"}) {
    EXPECT_NE(line_of(lines, command), "") << command;
  }
  EXPECT_NE(line_of(lines, "0"), "");
  EXPECT_NE(line_of(lines, "1"), "");
  for (const std::string& l : lines) EXPECT_LE(l.size(), 80u) << l;
}

TEST(Help, EachWayOfAskingAloneOnTheCommandLine) {
  for (const char* arg : {"--help", "--HELP", "-h", "-H", "-?", "/?"}) {
    SCOPED_TRACE(arg);
    test::TempDir cwd;
    const auto r = test::run_zr({arg}, {}, cwd.path());
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out.rfind("QVX Pelorix v3.1 (zr)", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n  FORCE "), std::string::npos);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(fs::is_empty(cwd.path()));  // no ERRORS.QVX, no drop file
  }
  // Not alone: a run, which fails here and says so.
  test::TempDir cwd;
  const auto r = test::run_zr({"-h", "FORCE"}, {}, cwd.path());
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("zr: "), std::string::npos);
  EXPECT_TRUE(asks_for_help("  /?  "));
  EXPECT_FALSE(asks_for_help("/? FORCE"));
  EXPECT_FALSE(asks_for_help(""));
}

}  // namespace
}  // namespace zr
