#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;
struct TextRead;
struct ReadState;

// DOOR32.SYS: 11 text lines.
extern const TextFormat kDoor32SysFormat;

// A DOOR32.SYS the caller cannot be reached by: a comm type other than 0, 1
// or 2, or a telnet caller without his socket (raises the failure).
void refuse_door32_sys(const TextRead& read, const ReadState& state);

}  // namespace zr
