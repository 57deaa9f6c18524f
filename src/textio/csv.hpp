#pragma once
// The comma-separated style: a text item between double quotes, unchanged
// and without escaping; a number item as its number text; one comma between
// items; CR LF at the end of the line.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zr {

struct CsvText {
  std::string text;
};
using CsvItem = std::variant<CsvText, long long>;

std::string csv_line(const std::vector<CsvItem>& items);

// How many items a line holds (a quoted item may hold commas).
std::size_t csv_items(std::string_view line);

}  // namespace zr
