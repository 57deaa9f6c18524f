#pragma once
// Small text rules shared by every reader and writer.
#include <cstdint>
#include <string>
#include <string_view>

namespace zr {

// A whole number as its digits, "-" in front when negative, no blanks.
std::string number_text(long long value);

// A whole number, an optional sign then digits only (18 at most).
bool parse_whole(std::string_view value, long long& out);

// The text without the blanks and tabs at its ends.
std::string_view trimmed(std::string_view text);

// MM/DD/YY; "-" between the parts is taken for "/".
bool parse_date(std::string_view value, std::string& out);
// HH:MM.
bool parse_time(std::string_view value, std::string& out);

// A number as a line item: sign position (blank or "-"), digits, one blank.
std::string printed_integer(long long value);

// Letters a to z turned to A to Z; every other byte unchanged.
std::string upper_ascii(std::string_view text);

// Letters A to Z turned to a to z; every other byte unchanged.
std::string lower_ascii(std::string_view text);

// A byte as an explanation shows what it cannot print: "\x1B".
std::string hex_escape(unsigned char byte);

// The text without its trailing blanks.
std::string trim_right(std::string_view text);

// The text without its leading and trailing blanks.
std::string trim_blanks(std::string_view text);

// The leading decimal number of a text (optional sign, digits, optional
// fraction), rounded to the nearest integer with halves to even; a text that
// does not begin with a number gives 0.
double numeric_value(std::string_view text);

// A number held to the 16-bit signed range.
std::int16_t clamp16(double value);

// A whole number as a 16-bit field holds it; outside -32768 to 32767 it
// raises Failure(err::overflow).
std::int16_t int16_or_overflow(double value);

// A whole number as one byte; outside 0 to 255 it raises
// Failure(err::invalid_argument).
std::uint8_t byte_or_invalid(double value);

// 16-bit signed arithmetic as the host's record fields hold it.
std::int16_t add16(std::int16_t a, std::int16_t b);

// A number 0 to 99 as two digits with a leading zero.
std::string two_digits(int value);

// Minutes after midnight of an HH:MM text: 60 times the value of its first
// two characters plus the value of its last two.
std::int32_t minutes_of_hhmm(std::string_view hhmm);

// Half-even rounding of a/2 for the centring of console texts.
int half_even_div2(int value);

}  // namespace zr
