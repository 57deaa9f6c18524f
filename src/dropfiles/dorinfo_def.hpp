#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// DORINFOx.DEF: 12 text lines; the file name carries the node number.
Output build_dorinfo_def(const WriterInput& in);

}  // namespace zr
