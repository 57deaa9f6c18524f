#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;
struct TextRead;
struct ReadState;

// DOOR.SYS: 52 text lines.
extern const TextFormat kDoorSysFormat;

// A DOOR.SYS whose line 1 names a socket but no descriptor the door could
// inherit (raises the failure).
void refuse_door_sys(const TextRead& read, const ReadState& state);

}  // namespace zr
