#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// DOOR32.SYS: 11 text lines.
Output build_door32_sys(const WriterInput& in);

}  // namespace zr
