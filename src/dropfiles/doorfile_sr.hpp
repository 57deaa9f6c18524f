#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// DOORFILE.SR: 7 text lines.
Output build_doorfile_sr(const WriterInput& in);

}  // namespace zr
