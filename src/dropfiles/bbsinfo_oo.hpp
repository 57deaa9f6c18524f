#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// BBSINFO.OO: 4 text lines.
Output build_bbsinfo_oo(WriterInput& in);

}  // namespace zr
