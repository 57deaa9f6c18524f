#pragma once
// What each kind of caller number may be, and what a value beyond a file's
// field becomes there: one rule per kind, called by every reader and writer
// of that kind. The record keeps its numbers as the files gave them (a
// level "99.6" stays that text); the rules apply where a file holds one.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "textio/text.hpp"

namespace zr {

// Whole numbers from `low` to `high`, both included.
struct Range {
  long long low;
  long long high;
  constexpr bool holds(long long n) const { return n >= low && n <= high; }
};

// The widths file fields come in.
inline constexpr Range kSigned16{-32768, 32767};
inline constexpr Range kSigned32{-2147483647LL - 1, 2147483647};

// A caller number text in a number field of `field`: its whole value
// (blanks before it aside) when the field holds it; none beyond it.
inline std::optional<long long> number_within(std::string_view text, Range field) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const double value = numeric_value(text);
  if (value < static_cast<double>(field.low) || value > static_cast<double>(field.high)) return std::nullopt;
  return static_cast<long long>(value);
}

// --- Security level ----------------------------------------------------------

// A level a drop file gives below 0 is none the board gave: 0. A door's
// 16-bit word would make it the highest (65531 for -5).
constexpr long long level_read(long long level) { return level < 0 ? 0 : level; }

// A host file's level is one byte: a level above 255 is 255, the host's
// highest. Below 0 it stays, for the byte to refuse.
inline double level_in_byte(std::string_view level) {
  const double value = numeric_value(level);
  return value > 255 ? 255 : value;
}

// A level in a number line of `field`; 0, the lowest, beyond it.
inline std::string level_in(std::string_view level, Range field) {
  const std::optional<long long> n = number_within(level, field);
  return n ? number_text(*n) : std::string("0");
}

// --- Connect rate ------------------------------------------------------------

// A rate a drop file gives, in bits per second: 0 is none (a local call).
inline constexpr Range kConnectRate{0, std::numeric_limits<long long>::max()};

// --- Node, page length, socket ----------------------------------------------

// A node as a line of drop file holds it.
inline constexpr Range kNodeLine{0, 2147483647};
// Lines a page holds, as a screen height: 0 is no height.
inline constexpr Range kPageLines{1, 65535};
// The page length a door takes for a page length it cannot use.
inline constexpr const char* kDefaultPageLength = "24";
// A socket descriptor the door inherits.
inline constexpr Range kSocketHandle{0, 2147483647};
// Seconds whose whole minutes a 16-bit minutes field holds (rounded down).
inline constexpr Range kSecondsOf16BitMinutes{-32768LL * 60, 32767LL * 60 + 59};
// A serial port digit, as COMn names it.
inline constexpr Range kPortDigit{0, 9};

}  // namespace zr
