#pragma once
// What an explanation or a check says of a file beyond its lines and
// fields: a finding (a fault a run or a door would trip on) or a note.
#include <string>
#include <string_view>
#include <vector>

namespace zr {

struct Remark {
  bool finding;  // false: a note
  std::string text;
};
using Remarks = std::vector<Remark>;

// A value of a file as the sysop's commands show it: between double quotes,
// so that blanks at its ends can be seen (the console escapes its bytes).
inline std::string visible(std::string_view value) { return '"' + std::string(value) + '"'; }

}  // namespace zr
