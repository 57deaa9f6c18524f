#pragma once
// A text file made from a fixed template: a table of rows, each a fixed text
// or a value of the run named by the row, written `times` lines in a row,
// each line with its label. The writer fills the rows; an explanation walks
// the same rows, line by line.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "writer/writer.hpp"
#include "textio/lines.hpp"

namespace zr {

template <class Source>
struct TemplateRow {
  Source source;
  std::string_view text;  // the fixed text, or what the value needs (a file name)
  int times = 1;
  std::string_view label = {};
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

// One line of an emulated host file as its writer's table describes it.
struct TemplateLine {
  int line;  // counted from 1
  std::string_view label;
  std::optional<std::string> fixed;  // the text every file has there; none: a value of the run
  std::size_t items = 0;             // a comma-separated line: how many items it holds; 0: not one
  bool secret = false;               // a password: an explanation never shows it
};

// The rows of a template, a line each: a row of `fixed_source` is fixed,
// one of `secret_source` a password.
template <class Source>
std::vector<TemplateLine> template_lines(std::span<const TemplateRow<Source>> rows, Source fixed_source,
                                         Source secret_source) {
  std::vector<TemplateLine> lines;
  for (const TemplateRow<Source>& row : rows) {
    for (int i = 0; i < row.times; ++i) {
      lines.push_back({static_cast<int>(lines.size()) + 1, row.label,
                       row.source == fixed_source ? std::optional<std::string>(std::string(row.text)) : std::nullopt,
                       0, row.source == secret_source});
    }
  }
  return lines;
}

// An emulated host file: its lines, each with its label, as the writer's
// table gives them, and the writer that fills them.
struct TemplateLayout {
  std::vector<TemplateLine> (*lines)();
  std::string (*write)(const WriterInput& in);
};

}  // namespace zr
