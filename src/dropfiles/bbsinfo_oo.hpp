#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// BBSINFO.OO: 4 text lines.
Output build_bbsinfo_oo(const WriterInput& in);

}  // namespace zr
