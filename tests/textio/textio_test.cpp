/*
 * Pins down the text and record helpers to exact bytes, from single numbers up to whole records,
 * lines and CSV rows. The record tests build on each other: first fields placed by hand, then each
 * encoding written and read back, then a table of bound fields that drives writing, reading and
 * explaining alike. Refused values are told apart by the error number of the Failure they raise.
 * Each test makes its own data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "textio/failure.hpp"
#include "textio/csv.hpp"
#include "textio/lines.hpp"
#include "textio/record.hpp"
#include "textio/text.hpp"

namespace zr {
namespace {

// The last case is the lowest 32-bit integer, whose positive counterpart does not fit in 32 bits.
TEST(NumberText, DigitsWithSignAndNoBlanks) {
  EXPECT_EQ(number_text(0), "0");
  EXPECT_EQ(number_text(36000), "36000");
  EXPECT_EQ(number_text(-1), "-1");
  EXPECT_EQ(number_text(-2147483648LL), "-2147483648");
}

// A number that is not negative gets a blank where the minus sign would stand, so 62 takes four
// characters.
TEST(PrintedInteger, SignPositionDigitsTrailingBlank) {
  EXPECT_EQ(printed_integer(62), " 62 ");
  EXPECT_EQ(printed_integer(0), " 0 ");
  EXPECT_EQ(printed_integer(-7), "-7 ");
}

// The brace is the character right after "z" in ASCII, so it catches a range check that reaches
// one too far.
TEST(UpperAscii, OnlyLettersAtoZ) {
  EXPECT_EQ(upper_ascii("pcb14 c:\\bbs"), "PCB14 C:\\BBS");
  EXPECT_EQ(upper_ascii("\x84\x94z{"), "\x84\x94Z{");  // code page 437 letters stay
}

TEST(LowerAscii, OnlyLettersAtoZ) {
  EXPECT_EQ(lower_ascii("DORINFO12.DEF"), "dorinfo12.def");
  EXPECT_EQ(lower_ascii("@AZ[RBBS-PC.DEF(16)"), "@az[rbbs-pc.def(16)");  // neighbours of A and Z stay
  EXPECT_EQ(lower_ascii("\x8e\x99"), "\x8e\x99");  // code page 437 capitals stay
}

// The number is read from the first character up to the first one that does not belong to it: "7X"
// gives 7, while " 2" gives 0 because of the blank in front. Halves go to the even neighbour, so
// 12.5 gives 12 and 13.5 gives 14. 99999 comes back whole; limiting it to 16 bits is a separate
// step, clamp16.
TEST(NumericValue, LeadingNumberHalvesToEven) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12}, {"13.5", 14}, {"0.5", 0},   {"1.5", 2},  {"-2.5", -2}, {"45", 45},
      {"7X", 7},    {"", 0},      {"ABC", 0},   {"-", 0},    {"+3", 3},    {".6", 1},
      {"2", 2},     {" 2", 0},    {"99999", 99999},
  };
  for (const auto& c : cases) EXPECT_EQ(numeric_value(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(clamp16(99999), 32767);
  EXPECT_EQ(clamp16(-99999), -32768);
}

TEST(Sixteen, AdditionWrapsAsTheHostStoresIt) {
  EXPECT_EQ(add16(30, 15), 45);
  // 32768 does not fit in a signed 16-bit number and comes out 65536 lower.
  EXPECT_EQ(add16(32767, 1), -32768);
}

// Both functions cut an overlong text at its end, right too: it keeps "ABCD", not "CDEF". Only the
// side that gets the blanks differs.
TEST(FieldPlacement, LeftRightCutFill) {
  EXPECT_EQ(left("AB", 4), "AB  ");
  EXPECT_EQ(left("ABCDEF", 4), "ABCD");
  EXPECT_EQ(right("AB", 4), "  AB");
  EXPECT_EQ(right("ABCDEF", 4), "ABCD");
  EXPECT_EQ(left("", 2), "  ");
}

// The four fields lie end to end, 5 + 2 + 2 + 1, and fill the ten bytes.
TEST(Record, FieldsReadAndWrittenThroughOneLayout) {
  constexpr Field name{0, 5, Encoding::text};
  constexpr Field flag{5, 2, Encoding::flag};
  constexpr Field number{7, 2, Encoding::int16};
  constexpr Field level{9, 1, Encoding::byte};
  Record r(10);
  r.put_text(name, "ABCDEFG");
  r.put_flag(flag, true);
  r.put_int16(number, -2);
  r.put_byte(level, 200);
  // -2 is 0xFFFE, stored low byte first as FE FF.
  EXPECT_EQ(r.bytes(), std::string("ABCDE-1\xFE\xFF\xC8", 10));
  EXPECT_EQ(r.int16(number), -2);
  EXPECT_EQ(r.byte(level), 200);
  // Writing a shorter text over a longer one must blank the rest of the field, or "CDE" of the
  // first name would remain.
  r.put_text(name, "AB");
  r.put_flag(flag, false);
  EXPECT_EQ(r.raw(name), "AB   ");
  EXPECT_EQ(r.raw(flag), " 0");
  EXPECT_EQ(int16_le(258), std::string("\x02\x01", 2));
}

// Each encoding writes a value and reads the same value back; what it cannot
// hold fails with the error its field raises.
TEST(Record, EveryEncodingWritesAndReadsItsValue) {
  using E = Encoding;
  // The value read back is listed apart from the one written because they can differ: 65535 goes
  // into an int16 field as FF FF and returns as -1, and an overlong text returns cut.
  struct Case {
    Field field;
    FieldValue value;
    std::string bytes;      // what the field holds
    FieldValue read_back;   // what reading it gives
  } cases[] = {
      {{0, 4, E::text}, "ABCDEF", "ABCD", "ABCD"},                          // cut to the width
      {{0, 4, E::text}, "AB", "AB  ", "AB  "},                              // blank-filled
      {{0, 2, E::flag}, "Y", "-1", "Y"},                                    // on
      {{0, 2, E::flag}, "N", " 0", "N"},                                    // off: anything but "Y"
      {{0, 2, E::flag}, "", " 0", "N"},
      {{0, 2, E::int16}, std::int16_t{-2}, std::string("\xFE\xFF", 2), std::int16_t{-2}},
      {{0, 2, E::int16}, 65535.0, std::string("\xFF\xFF", 2), std::int16_t{-1}},  // low 16 bits
      {{0, 2, E::uint16}, 2400, std::string("\x60\x09", 2), 2400},
      {{0, 2, E::uint16}, std::int16_t{-1}, std::string("\xFF\xFF", 2), 65535.0},  // its 16 bits
      {{0, 4, E::int32}, 72900, std::string("\xC4\x1C\x01\x00", 4), 72900},
      {{0, 4, E::int32}, -1, std::string("\xFF\xFF\xFF\xFF", 4), -1},
      {{0, 1, E::byte}, 200, "\xC8", 200},
      {{0, 6, E::pstr}, "19:42", std::string("\x05" "19:42", 6), "19:42"},
      {{0, 6, E::pstr}, "AB", std::string("\x02" "AB\0\0\0", 6), "AB"},           // zero-filled
      {{0, 4, E::pstr}, "ABCDEF", std::string("\x03" "ABC", 4), "ABC"},           // cut to width - 1
      {{0, 4, E::pstr}, std::string("\r\0\x1a", 3), std::string("\x03\r\0\x1a", 4), std::string("\r\0\x1a", 3)},
      {{0, 3, E::raw}, "A", std::string("A\0\0", 3), std::string("A\0\0", 3)},
      {{0, 4, E::ieee_single}, 250.0, std::string("\0\0\x7A\x43", 4), 250.0},
      {{0, 4, E::mbf_single}, 36000.0, std::string("\0\xA0\x0C\x90", 4), 36000.0},
      {{0, 8, E::mbf_double}, 1000.0, std::string("\0\0\0\0\0\0\x7A\x8A", 8), 1000.0},
      {{0, 8, E::ieee_double}, -0.5, std::string("\0\0\0\0\0\0\xE0\xBF", 8), -0.5},
  };
  for (const Case& c : cases) {
    // Names the value in each failure below, since the checks themselves do not say which row they
    // belong to.
    SCOPED_TRACE(shown_value(c.field.encoding, c.value));
    Record r(c.field.width);
    r.put(c.field, c.value);
    EXPECT_EQ(r.bytes(), c.bytes);
    const FieldValue got = r.get(c.field);
    // Text and number are both compared, so a value that comes back as the wrong sort is noticed
    // as well.
    EXPECT_EQ(got.text, c.read_back.text);
    EXPECT_EQ(got.number, c.read_back.number);
  }
  // A flag read back from bytes that are neither form says neither.
  EXPECT_EQ(Record(std::string("-0")).get({0, 2, E::flag}).text, "");
  // A length byte beyond the field reads no further than the field.
  EXPECT_EQ(Record(std::string("\x09" "AB", 3)).get({0, 3, E::pstr}).text, "AB");

  // The first value past each limit is tried for int16, int32 and byte. An int16 field takes
  // -32768 to 65535, which is why 65536 and -32769 are the ones refused. A byte out of range
  // raises a different error from the wider integers.
  struct Refused {
    Field field;
    double value;
    int error;
  } refused[] = {
      {{0, 2, E::int16}, 65536, err::overflow},   {{0, 2, E::int16}, -32769, err::overflow},
      {{0, 2, E::uint16}, 70000, err::overflow},  {{0, 4, E::int32}, 2147483648.0, err::overflow},
      {{0, 1, E::byte}, 256, err::invalid_argument}, {{0, 1, E::byte}, -1, err::invalid_argument},
  };
  for (const Refused& c : refused) {
    Record r(c.field.width);
    try {
      r.put(c.field, c.value);
      // Reached only when put returns normally, so a value accepted by mistake fails the test too.
      ADD_FAILURE() << c.value << " was written";
    } catch (const Failure& f) {
      EXPECT_EQ(f.error_number(), c.error) << c.value;
    }
  }
}

// Each row of the table holds a name, a place, a getter and a setter, and the three functions walk
// these same rows. The "spare" row has no setter: it covers the last byte so that the layout
// accounts for all eight.
TEST(BoundLayout, WriterReaderAndExplanationWalkTheSameRows) {
  struct Pair {
    std::string name;
    std::int16_t number = 0;
  };
  using E = Encoding;
  static const BoundField<Pair> fields[] = {
      {"name", {0, 5, E::pstr}, [](const Pair& p) -> FieldValue { return p.name; },
       [](const FieldValue& v, Pair& p) { p.name = v.text; }},
      {"number", {5, 2, E::int16}, [](const Pair& p) -> FieldValue { return p.number; },
       [](const FieldValue& v, Pair& p) { p.number = static_cast<std::int16_t>(v.number); }},
      {"spare", {7, 1, E::raw}, nothing<Pair>},
  };
  const BoundLayout<Pair> layout{"PAIR", 8, fields};
  EXPECT_TRUE(covers_record(layout));
  const Record r = write_record(layout, Pair{"ABCDEF", -3});
  // A pstr field 5 wide has room for four characters after its length byte, so "ABCDEF" is stored
  // as 04 and "ABCD". -3 follows as FD FF, and the spare byte is zero.
  EXPECT_EQ(r.bytes(), std::string("\x04" "ABCD\xFD\xFF\0", 8));
  Pair back;
  read_record(layout, r, back);
  EXPECT_EQ(back.name, "ABCD");
  EXPECT_EQ(back.number, -3);
  const auto rows = explain_record(layout, r);
  // An assertion rather than an expectation, because the lines below index the rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].label, "name");
  EXPECT_EQ(rows[0].value, "\"ABCD\"");
  EXPECT_EQ(rows[1].offset, 5u);
  EXPECT_EQ(rows[1].value, "-3");
  EXPECT_EQ(rows[2].value, "\"\\x00\"");
  // Reserved space reads at a glance: runs of zero bytes and fields of
  // blanks alone are counted, anything else in them stays visible.
  struct Shown {
    std::string bytes;
    const char* shown;
  } shown[] = {
      {std::string(92, '\0'), "92 zero bytes"},
      {std::string(2, '\0'), "2 zero bytes"},
      {std::string("AB") + std::string(20, '\0'), "\"AB\" + 20 zero bytes"},
      {std::string(6, '\0') + "\x01" + std::string(5, '\0'), "6 zero bytes + \"\\x01\" + 5 zero bytes"},
      {std::string("A\0\0B", 4), "\"A\\x00\\x00B\""},  // a short run stays as escapes
      {std::string(25, ' '), "25 blanks"},
      {"   ", "\"   \""},
      {"", "\"\""},
  };
  for (const Shown& t : shown) EXPECT_EQ(shown_value(E::raw, FieldValue(t.bytes)), t.shown) << t.shown;
  // A file shorter than the record: the fields it does not reach say so.
  const auto short_rows = explain_record(layout, Record(std::string("\x02" "AB\0\0\0", 6)));
  EXPECT_EQ(short_rows[0].value, "\"AB\"");
  // The number takes bytes 5 and 6 and the file ends after byte 5, so a field reached only in part
  // counts as past the end.
  EXPECT_EQ(short_rows[1].value, kPastTheEnd);

  // A gap, an overlap or a field narrower than its encoding is not a layout.
  const BoundField<Pair> gap[] = {{"a", {0, 2, E::int16}, nothing<Pair>}, {"b", {3, 1, E::byte}, nothing<Pair>}};
  const BoundField<Pair> narrow[] = {{"a", {0, 1, E::int16}, nothing<Pair>}};
  // Byte 2 belongs to neither field: the first ends at 1 and the second starts at 3.
  EXPECT_FALSE(covers_record(BoundLayout<Pair>{"GAP", 4, gap}));
  EXPECT_FALSE(covers_record(BoundLayout<Pair>{"NARROW", 1, narrow}));
}

TEST(TextLines, EveryLineEndsInCrLfAndNoValueBreaksALine) {
  TextLines t;
  t.add("ONE").add("").add("EVIL\r\nLINE\x1a");
  // CR, LF and Ctrl-Z inside a value each become one blank, so the value keeps its length, and an
  // empty value still gives a line of its own.
  EXPECT_EQ(t.bytes(), "ONE\r\n\r\nEVIL  LINE \r\n");
}

TEST(SplitLines, CrLfLfCrAndCtrlZ) {
  using V = std::vector<std::string>;
  // CR LF together is one break, while a lone LF or a lone CR is a break as well.
  EXPECT_EQ(split_lines("A\r\nB\nC\rD"), (V{"A", "B", "C", "D"}));
  EXPECT_EQ(split_lines("A\r\n\r\nB\r\n"), (V{"A", "", "B"}));
  // Ctrl-Z ends the text at once, even inside a line: "B" before it counts, "C" after it does not.
  // The blank after "A" is not trimmed.
  EXPECT_EQ(split_lines("A \r\nB\x1a" "C\r\n"), (V{"A ", "B"}));
  EXPECT_EQ(split_lines(""), V{});
  // A UTF-8 byte-order mark first is no part of line 1; anywhere else it stays.
  EXPECT_EQ(split_lines("\xEF\xBB\xBF" "BOARD\r\nB\xEF\xBB\xBF\r\n"), (V{"BOARD", "B\xEF\xBB\xBF"}));
  EXPECT_EQ(split_lines("\xEF\xBB\xBF"), V{});
  EXPECT_EQ(split_lines("\xEF\xBB" "BOARD"), V{"\xEF\xBB" "BOARD"});  // half a mark is text
}

TEST(Csv, QuotedTextsNumbersCommas) {
  // The quote inside the text is written as it stands, not doubled, so only the outer quotes are
  // added. Numbers go without quotes or blanks, and an empty text is still a pair of quotes.
  EXPECT_EQ(csv_line({CsvText{"A,\"B"}, 12LL, -3LL, CsvText{""}}), "\"A,\"B\",12,-3,\"\"\r\n");
}

}  // namespace
}  // namespace zr
