#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// OPENDOOR.SYS: 8 text lines.
Output build_opendoor_sys(const WriterInput& in);

}  // namespace zr
