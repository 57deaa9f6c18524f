// The catalogue is the one table of kinds: every kind once, the output kinds
// before the files zr only reads or logs to, each row with a description
// its consumers walk.
#include "doortypes/catalogue.hpp"

#include <gtest/gtest.h>

#include <set>

#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {
namespace {

TEST(Catalogue, EveryKindOnceOutputKindsFirst) {
  std::set<std::string> kinds, input_names;
  for (const FileKind& k : all_kinds()) {
    SCOPED_TRACE(std::string(k.kind));
    EXPECT_TRUE(kinds.insert(upper_ascii(k.kind)).second) << "a kind named twice, whatever the case";
    const bool output = &k < output_kinds().data() + output_kinds().size();
    EXPECT_EQ(output, k.placement != Placement::not_written);
    EXPECT_EQ(output, find_kind(k.kind) == &k);
    EXPECT_EQ(output, !k.section.empty()) << "an output kind's section names it in a failure";
  }
  for (const FileKind* k : input_kinds()) {
    EXPECT_TRUE(input_names.insert(input_name(*k)).second) << k->kind;
    const InputKind read = input_of(*k);
    EXPECT_EQ(read.kind, input_name(*k));
    EXPECT_EQ(read.format == nullptr && read.record == nullptr, k->input.from == CallerSource::From::host_files)
        << k->kind;
  }
  // The host's files come first: a run with no -F reads them.
  EXPECT_EQ(input_kinds().front()->input.from, CallerSource::From::host_files);
}

// -F names a kind in upper case without its version; the reader is given
// the file as boards name it.
TEST(Catalogue, InputNamesAndFiles) {
  struct Case {
    std::string_view given;
    std::string_view kind;
    std::string_view file;
  } cases[] = {
      {"dorinfox.def", "DORINFOX.DEF", "DORINFO{node}.DEF"},
      {"DOOR32.SYS", "DOOR32.SYS", "DOOR32.SYS"},
      {"", "PCBOARD.SYS", ""},
      {"pcboard.sys", "PCBOARD.SYS", ""},
  };
  for (const Case& c : cases) {
    const InputKind read = input_kind(c.given);
    EXPECT_EQ(read.kind, c.kind) << c.given;
    EXPECT_EQ(read.file, c.file) << c.given;
  }
  EXPECT_THROW(input_kind("DORINFO1.DEF"), Failure);
}

}  // namespace
}  // namespace zr
