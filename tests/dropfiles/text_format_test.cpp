// The text-format descriptions: each is the one table its writer walks, and
// its reader takes what real files hold.
#include "dropfiles/text_format.hpp"

#include <gtest/gtest.h>

#include "doortypes/catalogue.hpp"
#include "dropfiles/expected_lines.hpp"
#include "dropfiles/door_sys.hpp"
#include "textio/failure.hpp"
#include "support/writer_call.hpp"
#include "textio/lines.hpp"

namespace zr {
namespace {

// Every description answers a writer of the table, numbers its rows 1 to n,
// and gives the writer's bytes: one line per row.
TEST(TextFormats, EachIsItsWritersTable) {
  for (const FileKind& kind : output_kinds()) {
    const TextFormat* f = described_as<TextFormat>(kind);
    if (f == nullptr) continue;
    SCOPED_TRACE(std::string(kind.kind));
    const FileKind* w = find_kind(*f);
    ASSERT_EQ(w, &kind);
    ASSERT_FALSE(f->rows.empty());
    EXPECT_LE(f->required_lines, f->rows.size());
    for (std::size_t i = 0; i < f->rows.size(); ++i) EXPECT_EQ(f->rows[i].line, static_cast<int>(i) + 1);

    test::WriterCall call(test::marked_caller());
    const std::string bytes = call.build(w->kind).bytes;
    EXPECT_EQ(bytes, write_text(*f, call.input()));
    EXPECT_EQ(split_lines(bytes).size(), f->rows.size());
  }
}

TEST(TextFormats, FormsAsReadersTakeThem) {
  struct Case {
    LineForm form;
    std::string_view line;
    bool sound;
    std::string_view value;  // as the reader keeps it
  } cases[] = {
      {LineForm::number, " 42 ", true, "42"},
      {LineForm::number, "-7", true, "-7"},
      {LineForm::number, "4x", false, ""},
      {LineForm::number, "", false, ""},
      {LineForm::yes_no, "y", true, "Y"},
      {LineForm::yes_no, "N ", true, "N"},
      {LineForm::yes_no, "YES", false, ""},
      {LineForm::date, "12/21/26", true, "12/21/26"},
      {LineForm::date, "12-21-26", true, "12/21/26"},
      {LineForm::date, "12/21-26", false, ""},
      {LineForm::date, "1/21/26", false, ""},
      {LineForm::time, "19:42", true, "19:42"},
      {LineForm::time, "7:42", false, ""},
  };
  for (const Case& c : cases) {
    const std::string_view v = form_value(c.form, c.line);
    std::string out;
    long long n = 0;
    bool sound = false;
    switch (c.form) {
      case LineForm::number:
      case LineForm::printed:
        sound = parse_whole(v, n);
        out = sound ? number_text(n) : "";
        break;
      case LineForm::yes_no: {
        YesNo yes_no = YesNo::neither;
        sound = parse_yes_no(v, yes_no);
        out = yes_no_text(yes_no);
        break;
      }
      case LineForm::date: sound = parse_date(v, out); break;
      case LineForm::time: sound = parse_time(v, out); break;
      case LineForm::text: break;
    }
    EXPECT_EQ(sound, c.sound) << '"' << c.line << '"';
    if (c.sound) {
      EXPECT_EQ(out, c.value) << '"' << c.line << '"';
    }
  }
}

// A DOOR.SYS in LF with a bad number, a changed constant and the short form
// of 20 lines: the sound lines are taken, the others noted and left alone.
TEST(TextFormats, ReaderNotesWhatItCannotTake) {
  std::string file;
  for (int line = 1; line <= 20; ++line) {
    const char* value = line == 1    ? "COM3:"
                        : line == 15 ? "high"       // security level: no number
                        : line == 19 ? " 45 "       // minutes left
                        : line == 20 ? "gr"         // graphics in lower case
                                     : "Y";
    file += std::string(value) + "\n";
  }
  CallerRecord caller = default_caller(test::kNow);
  ReadState state{caller};
  const TextRead read = read_text(kDoorSysFormat, file, state);
  EXPECT_EQ(read.lines, 20u);
  ASSERT_EQ(read.rows.size(), 52u);
  EXPECT_NO_THROW(require_lines(kDoorSysFormat, read));

  EXPECT_EQ(caller.comm_port, "COM3");
  EXPECT_EQ(caller.security_level, "0");  // the default stays
  EXPECT_NE(read.rows[14].finding, "");
  EXPECT_EQ(caller.time_left, 45);
  EXPECT_EQ(read.rows[18].finding, "");
  EXPECT_EQ(caller.graphics, YesNo::yes);
  EXPECT_FALSE(read.rows[20].present);  // line 21 and after: defaults
  EXPECT_EQ(caller.page_length, "24");

  const std::string short_file = file.substr(0, file.rfind("gr"));
  ReadState again{caller};
  EXPECT_THROW(require_lines(kDoorSysFormat, read_text(kDoorSysFormat, short_file, again)), Failure);
}

}  // namespace
}  // namespace zr
