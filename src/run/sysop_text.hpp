#pragma once
// Small pieces of the sysop's texts (help, checklist, explanations).
#include <cstddef>
#include <string>
#include <string_view>

namespace zr {

// The text followed by blanks up to `width` (never cut).
inline std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// The number with blanks before it up to `width`.
inline std::string right_aligned(std::size_t n, std::size_t width) {
  const std::string s = std::to_string(n);
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// "1 line", "3 lines".
inline std::string plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace zr
