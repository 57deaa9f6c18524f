#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// DOOR32.SYS: 11 text lines.
extern const TextFormat kDoor32SysFormat;
Output build_door32_sys(const WriterInput& in);

}  // namespace zr
