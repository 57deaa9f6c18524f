#pragma once
#include <string>
#include <string_view>

#include "writer/writer.hpp"
#include "textio/remarks.hpp"

namespace zr {

struct TextFormat;
struct TextRead;

// DORINFOx.DEF: 12 text lines; the file name carries the node number.
extern const TextFormat kDorinfoDefFormat;
// The same lines under the name that node 1 gives, whatever the node.
extern const TextFormat kDorinfo1DefFormat;

// What doors trip over in a DORINFOx.DEF beyond its rows' forms: two
// blanks after the rate, a name longer than DOS takes.
void dorinfo_def_remarks(const TextRead& read, std::string_view name, Remarks& remarks);

// The node's mark in the DORINFOx.DEF name, kept to DOS's eight-character
// base name: the digit for nodes 0 to 9, the letters A to Z for nodes 10 to
// 35 (DORINFOA.DEF is node 10), the decimal number from 36 up, where no DOS
// name exists. A node that is not a number is used as it stands.
std::string dorinfo_node_mark(std::string_view node);

// A file name pattern with "{node}" standing for the node's mark
// ("DORINFO{node}.DEF"); a pattern without it stays as it is.
std::string with_node_mark(std::string_view pattern, std::string_view node);

}  // namespace zr
