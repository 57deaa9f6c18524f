#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// DOOR.SYS: 52 text lines.
extern const TextFormat kDoorSysFormat;
Output build_door_sys(const WriterInput& in);

}  // namespace zr
