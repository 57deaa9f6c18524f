// Every keyword of the door-type table on the sample BBS: the files it
// writes, in order, and the console line of their names.
#include <gtest/gtest.h>

#include <algorithm>

#include "doortypes/door_types.hpp"
#include "doortypes/sample_bbs_run.hpp"
#include "doortypes/catalogue.hpp"
#include "support/callers.hpp"
#include "support/sample_door_types.hpp"
#include "support/writer_call.hpp"
#include "textio/text.hpp"

namespace zr::test {
namespace {

using EveryDoorType = SampleBbsRun;

TEST_F(EveryDoorType, WritesItsFilesInOrder) {
  // Every keyword of the table is here, and DOORWAY has its own tests.
  std::vector<std::string> listed;
  for (const SampleDoorType& e : kSampleDoorTypes) listed.emplace_back(e.keyword);
  for (std::string_view keyword : door_type_keywords()) {
    if (keyword == "DOORWAY") continue;
    EXPECT_NE(std::find(listed.begin(), listed.end(), keyword), listed.end()) << keyword;
  }

  for (const SampleDoorType& e : kSampleDoorTypes) {
    SCOPED_TRACE(e.keyword);
    for (const auto& f : fs::directory_iterator(out.path())) fs::remove(f.path());
    zr.screen.clear();
    ASSERT_EQ(zr.run(e.keyword), 0) << zr.screen;
    EXPECT_NE(zr.screen.find("Conversion requested to " + std::string(e.shown) + ".\n"), std::string::npos);
    EXPECT_NE(zr.screen.find("\n                 " + std::string(e.names) + "\n\n-*-"), std::string::npos) << zr.screen;

    // Written in order: each file is no older than the one before it.
    std::vector<std::string> written;
    for (const auto& f : fs::directory_iterator(out.path())) written.push_back(f.path().filename().string());
    std::vector<std::string> expected = e.file_names();
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    for (std::size_t i = 1; i < e.files.size(); ++i) {
      EXPECT_LE(fs::last_write_time(out / e.files[i - 1].name), fs::last_write_time(out / e.files[i].name));
    }
  }
  EXPECT_TRUE(error_log().empty());
}

// Doors read the rate as a number, which a trailing blank spoils: no text
// line that carries it may end in one, whether the rate comes from the host's
// padded speed field ("2400 ") or from a locked rate with blanks after it.
// Every door type and every output kind that a door type can name; the
// record files (PCBOARD.SYS, USERS, ...) pad their fields and are left out.
TEST_F(EveryDoorType, NoTextLineEndsTheRateWithABlank) {
  std::vector<std::string> door_types;
  for (const SampleDoorType& e : kSampleDoorTypes) door_types.emplace_back(e.keyword);
  std::vector<std::string> text_files;
  for (const FileKind& w : output_kinds()) {
    if (w.kind == upper_ascii(w.kind)) door_types.emplace_back(w.kind);
    WriterCall call(sample_caller(kNow));
    const Output built = call.build(w.kind);
    if (built.mode == Output::Mode::replace && !built.binary) text_files.push_back(upper_ascii(file_name(w, call.caller)));
  }

  struct Line {
    const char* locked;  // ZR.DAT line 5
    const char* rate;
  } lines[] = {{"", "2400"}, {"9600  ", "9600"}};
  for (const Line& l : lines) {
    TextLines zr_dat;
    zr_dat.add("THE SAMPLE BOARD").add("SAM").add("SYSOP").add("COM2").add(l.locked).add("H").add("").add("");
    write_file(host("ZR.DAT"), zr_dat.bytes());
    std::vector<std::string> without_rate;  // door types whose text files never name the rate
    for (const std::string& door_type : door_types) {
      SCOPED_TRACE(door_type + " at " + l.rate);
      for (const auto& f : fs::directory_iterator(out.path())) fs::remove(f.path());
      ASSERT_EQ(zr.run(door_type), 0) << zr.screen;
      bool text = false;
      std::size_t rate_lines = 0;
      for (const auto& f : fs::directory_iterator(out.path())) {
        const std::string name = upper_ascii(f.path().filename().string());
        if (std::find(text_files.begin(), text_files.end(), name) == text_files.end()) continue;
        text = true;
        for (const std::string& line : crlf_lines(read_file(f.path()))) {
          const auto at = line.find(l.rate);
          if (at == std::string::npos) continue;
          ++rate_lines;
          // The rate ends its line or stands before a comma or a colon; in
          // DORINFOx.DEF one blank parts it from "BAUD".
          const std::string after = line.substr(at + std::string(l.rate).size());
          EXPECT_TRUE(after.empty() || after[0] != ' ' || after.starts_with(" BAUD,")) << name << ": \"" << line << '"';
        }
      }
      if (text && rate_lines == 0) without_rate.push_back(door_type);
    }
    // The Genesis CALLINFO.BBS carries only the rate's code, RBBS-PC.DEF and
    // BBSDEV.DRP no rate.
    EXPECT_EQ(without_rate, (std::vector<std::string>{"BBSDEV", "GENESIS", "BBSDEV.DRP", "CALLINFO.BBS(GEN)",
                                                      "RBBS-PC.DEF(15)", "RBBS-PC.DEF(16)"}));
  }
  EXPECT_TRUE(error_log().empty());
}

}  // namespace
}  // namespace zr::test
