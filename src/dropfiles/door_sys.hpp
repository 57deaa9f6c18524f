#pragma once
#include <string_view>

#include "writer/writer.hpp"
#include "textio/remarks.hpp"

namespace zr {

struct TextFormat;
struct TextRead;
struct ReadState;

// DOOR.SYS: 52 text lines.
extern const TextFormat kDoorSysFormat;

// A DOOR.SYS whose line 1 names a socket but no descriptor the door could
// inherit (raises the failure).
void refuse_door_sys(const TextRead& read, const ReadState& state);

// What doors trip over in a DOOR.SYS read through its rows: a socket on
// line 1 that is the door's standard output or error.
void door_sys_remarks(const TextRead& read, std::string_view name, Remarks& remarks);

}  // namespace zr
