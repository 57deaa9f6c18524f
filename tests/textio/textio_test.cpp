#include <gtest/gtest.h>

#include "textio/csv.hpp"
#include "textio/lines.hpp"
#include "textio/record.hpp"
#include "textio/text.hpp"

namespace zr {
namespace {

TEST(NumberText, DigitsWithSignAndNoBlanks) {
  EXPECT_EQ(number_text(0), "0");
  EXPECT_EQ(number_text(36000), "36000");
  EXPECT_EQ(number_text(-1), "-1");
  EXPECT_EQ(number_text(-2147483648LL), "-2147483648");
}

TEST(PrintedInteger, SignPositionDigitsTrailingBlank) {
  EXPECT_EQ(printed_integer(62), " 62 ");
  EXPECT_EQ(printed_integer(0), " 0 ");
  EXPECT_EQ(printed_integer(-7), "-7 ");
}

TEST(UpperAscii, OnlyLettersAtoZ) {
  EXPECT_EQ(upper_ascii("pcb14 c:\\bbs"), "PCB14 C:\\BBS");
  EXPECT_EQ(upper_ascii("\x84\x94z{"), "\x84\x94Z{");  // code page 437 letters stay
}

TEST(LowerAscii, OnlyLettersAtoZ) {
  EXPECT_EQ(lower_ascii("DORINFO12.DEF"), "dorinfo12.def");
  EXPECT_EQ(lower_ascii("@AZ[RBBS-PC.DEF(16)"), "@az[rbbs-pc.def(16)");  // neighbours of A and Z stay
  EXPECT_EQ(lower_ascii("\x8e\x99"), "\x8e\x99");  // code page 437 capitals stay
}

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
  EXPECT_EQ(add16(32767, 1), -32768);
}

TEST(FieldPlacement, LeftRightCutFill) {
  EXPECT_EQ(left("AB", 4), "AB  ");
  EXPECT_EQ(left("ABCDEF", 4), "ABCD");
  EXPECT_EQ(right("AB", 4), "  AB");
  EXPECT_EQ(right("ABCDEF", 4), "ABCD");
  EXPECT_EQ(left("", 2), "  ");
}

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
  EXPECT_EQ(r.bytes(), std::string("ABCDE-1\xFE\xFF\xC8", 10));
  EXPECT_EQ(r.int16(number), -2);
  EXPECT_EQ(r.byte(level), 200);
  r.put_text(name, "AB");
  r.put_flag(flag, false);
  EXPECT_EQ(r.raw(name), "AB   ");
  EXPECT_EQ(r.raw(flag), " 0");
  EXPECT_EQ(int16_le(258), std::string("\x02\x01", 2));
}

TEST(TextLines, EveryLineEndsInCrLfAndNoValueBreaksALine) {
  TextLines t;
  t.add("ONE").add("").add("EVIL\r\nLINE\x1a");
  EXPECT_EQ(t.bytes(), "ONE\r\n\r\nEVIL  LINE \r\n");
}

TEST(SplitLines, CrLfLfCrAndCtrlZ) {
  using V = std::vector<std::string>;
  EXPECT_EQ(split_lines("A\r\nB\nC\rD"), (V{"A", "B", "C", "D"}));
  EXPECT_EQ(split_lines("A\r\n\r\nB\r\n"), (V{"A", "", "B"}));
  EXPECT_EQ(split_lines("A \r\nB\x1a" "C\r\n"), (V{"A ", "B"}));
  EXPECT_EQ(split_lines(""), V{});
}

TEST(Csv, QuotedTextsNumbersCommas) {
  EXPECT_EQ(csv_line({CsvText{"A,\"B"}, 12LL, -3LL, CsvText{""}}), "\"A,\"B\",12,-3,\"\"\r\n");
}

}  // namespace
}  // namespace zr
