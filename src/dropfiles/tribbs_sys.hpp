#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// TRIBBS.SYS: 20 text lines.
Output build_tribbs_sys(const WriterInput& in);

}  // namespace zr
