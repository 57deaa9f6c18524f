#pragma once
#include <string_view>

#include "writer/writer.hpp"
#include "textio/remarks.hpp"

namespace zr {

struct TextFormat;
struct TextRead;
struct ReadState;

// DOOR32.SYS: 11 text lines.
extern const TextFormat kDoor32SysFormat;

// A DOOR32.SYS the caller cannot be reached by: a comm type other than 0, 1
// or 2, or a telnet caller without his socket (raises the failure).
void refuse_door32_sys(const TextRead& read, const ReadState& state);

// What doors trip over in a DOOR32.SYS read through its rows: a call whose
// comm handle no door can inherit (a note for telnet with no handle, the
// door's standard I/O).
void door32_sys_remarks(const TextRead& read, std::string_view name, Remarks& remarks);

}  // namespace zr
