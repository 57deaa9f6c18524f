/*
 * Turns texts into numbers, dates and times and back, and trims or re-cases them, with no state
 * kept between calls. Parsing is of two kinds: numeric_value takes the number a text begins with
 * and falls back to 0, while parse_whole, parse_date and parse_time accept the entire text or
 * return false with `out` untouched. Reals are clamped or range-checked before they are narrowed,
 * because casting an out-of-range double to an integer is undefined.
 */
#include "textio/text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "textio/failure.hpp"

namespace zr {

std::string number_text(long long value) { return std::to_string(value); }

std::string printed_integer(long long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string trim_right(std::string_view text) {
  auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string hex_escape(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // The high four bits pick the first digit and the low four the second: 27 gives 1 and 11, so
  // "\x1B".
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
}

std::string trim_blanks(std::string_view text) {
  const auto begin = text.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : trim_right(text.substr(begin));
}

double numeric_value(std::string_view text) {
  std::size_t i = 0;
  std::string number;
  // Only a sign, digits and one point are copied for strtod, so it never sees an exponent, a hex
  // prefix or "inf": "1E5" gives 1.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::size_t digits = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    number += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += text[i++];
      ++digits;
    }
  }
  // A lone sign or point ends here as 0.
  if (digits == 0) return 0;
  double value = std::strtod(number.c_str(), nullptr);
  return std::nearbyint(value);  // the default rounding mode sends halves to even
}

std::int16_t clamp16(double value) {
  if (value < -32768) return -32768;
  if (value > 32767) return 32767;
  return static_cast<std::int16_t>(value);
}

std::int16_t int16_or_overflow(double value) {
  // Written as a negated range so that NaN, which fails every comparison, raises too.
  if (!(value >= -32768 && value <= 32767)) throw Failure(err::overflow);
  return static_cast<std::int16_t>(value);
}

std::uint8_t byte_or_invalid(double value) {
  if (!(value >= 0 && value <= 255)) throw Failure(err::invalid_argument);
  return static_cast<std::uint8_t>(value);
}

std::int16_t add16(std::int16_t a, std::int16_t b) {
  // The sum wraps instead of overflowing: 32767 + 1 is 32768, whose low 16 bits read as -32768.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(a) + static_cast<std::uint16_t>(b));
}

std::string two_digits(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", value % 100);
  return buf;
}

std::int32_t minutes_of_hhmm(std::string_view hhmm) {
  const std::string_view hours = hhmm.substr(0, 2);
  // Counting from the end lets a one-digit hour work: "9:05" splits into "9:" and "05", giving
  // 545.
  const std::string_view minutes = hhmm.size() < 2 ? hhmm : hhmm.substr(hhmm.size() - 2);
  // Two characters each: the values lie in -9..99, far inside 32 bits.
  return static_cast<std::int32_t>(60 * numeric_value(hours) + numeric_value(minutes));
}

int half_even_div2(int value) {
  int half = value / 2;
  // Division has already cut toward zero, so only an odd half moves away from it: 5 stays at 2, 7
  // goes from 3 to 4, -7 from -3 to -4.
  if (value % 2 != 0 && half % 2 != 0) half += (value > 0 ? 1 : -1);
  return half;
}

bool parse_whole(std::string_view v, long long& out) {
  std::size_t at = 0;
  const bool negative = !v.empty() && v[0] == '-';
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) at = 1;
  // Refuses an empty text or a bare sign; 18 digits stay below 10^18, so `n` cannot overflow.
  if (at == v.size() || v.size() - at > 18) return false;
  long long n = 0;
  for (; at < v.size(); ++at) {
    if (v[at] < '0' || v[at] > '9') return false;
    n = n * 10 + (v[at] - '0');
  }
  out = negative ? -n : n;
  return true;
}

namespace {
// Reads two characters unchecked: callers test the size first.
bool two_digits_at(std::string_view v, std::size_t at) {
  return v[at] >= '0' && v[at] <= '9' && v[at + 1] >= '0' && v[at + 1] <= '9';
}
}  // namespace

bool parse_date(std::string_view v, std::string& out) {
  if (v.size() != 8 || !two_digits_at(v, 0) || !two_digits_at(v, 3) || !two_digits_at(v, 6)) return false;
  // Both separators must be the same, so "03-04/27" is refused.
  if (v[2] != v[5] || (v[2] != '/' && v[2] != '-')) return false;
  out = std::string(v.substr(0, 2)) + "/" + std::string(v.substr(3, 2)) + "/" + std::string(v.substr(6, 2));
  return true;
}

bool parse_time(std::string_view v, std::string& out) {
  if (v.size() != 5 || !two_digits_at(v, 0) || v[2] != ':' || !two_digits_at(v, 3)) return false;
  out = std::string(v);
  return true;
}

std::string_view trimmed(std::string_view v) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!v.empty() && blank(v.front())) v.remove_prefix(1);
  while (!v.empty() && blank(v.back())) v.remove_suffix(1);
  // Still a view into the caller's characters, valid only as long as they are.
  return v;
}

}  // namespace zr
