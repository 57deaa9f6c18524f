#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// DOOR.SYS: 52 text lines.
Output build_door_sys(const WriterInput& in);

}  // namespace zr
