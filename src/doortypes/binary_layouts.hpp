#pragma once
// Every binary file's layout, found by its output kind: what an explanation
// of a written file walks, field by field.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "doortypes/writer.hpp"
#include "textio/record.hpp"

namespace zr {

struct BinaryLayout {
  std::string_view kind;  // the output kind whose writer walks it
  std::size_t length;     // bytes in its record
  // Each field of a record's bytes, by offset, with its label and value.
  std::vector<ExplainedField> (*explain)(const Record& record);
  // The record the layout makes of what a writer is given.
  std::string (*write)(const WriterInput& in);
  // Whether its fields cover the record in order, each as wide as its encoding.
  bool (*covers)();
};

// In the order of their output kinds.
std::span<const BinaryLayout> binary_layouts();

// The layout whose kind equals `kind`, or none.
const BinaryLayout* find_binary_layout(std::string_view kind);

}  // namespace zr
