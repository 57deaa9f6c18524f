#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// SFDOORS.DAT: 20 text lines.
Output build_sfdoors_dat(const WriterInput& in);

}  // namespace zr
