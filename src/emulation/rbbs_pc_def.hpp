#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// RBBS-PC.DEF: ten comma-separated lines, alike in both layouts from line 2
// on; line 1 holds 30 items in the 15.1 layout and 31 in the 16.1 layout.
Output build_rbbs_pc_def15(const WriterInput& in);
Output build_rbbs_pc_def16(const WriterInput& in);

}  // namespace zr
