#pragma once
// A text file made from a fixed template: a table of rows, each a fixed text
// or a value of the run named by the row, written `times` lines in a row.
#include <span>
#include <string>
#include <string_view>

#include "textio/lines.hpp"

namespace zr {

template <class Source>
struct TemplateRow {
  Source source;
  std::string_view text;  // the fixed text, or what the value needs (a file name)
  int times = 1;
};

// Every row's line `times` times, each ended by CR LF; `value` gives a row's line.
template <class Source, class Value>
std::string fill_template(std::span<const TemplateRow<Source>> rows, Value value) {
  TextLines file;
  for (const TemplateRow<Source>& row : rows) {
    const std::string line = value(row);
    for (int i = 0; i < row.times; ++i) file.add(line);
  }
  return file.bytes();
}

}  // namespace zr
