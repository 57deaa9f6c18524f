/*
 * Builds one comma-separated line from text and number items, and counts the items of such a line.
 */
#include "textio/csv.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

std::string csv_line(const std::vector<CsvItem>& items) {
  std::string line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += ',';
    if (const auto* t = std::get_if<CsvText>(&items[i])) {
      line += '"' + line_safe(t->text) + '"';
    } else {
      line += number_text(std::get<long long>(items[i]));
    }
  }
  line += kLineEnd;
  return line;
}

std::size_t csv_items(std::string_view line) {
  std::size_t items = 1;
  bool quoted = false;
  for (char ch : line) {
    // Commas count only outside quotes, so "a,b",5 holds two items; an empty line still counts as
    // one.
    if (ch == '"') quoted = !quoted;
    if (ch == ',' && !quoted) ++items;
  }
  return items;
}

}  // namespace zr
