#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// PCBOARD.DAT in the 12.1 layout: a 96-line template. An empty output path
// fails with error 5 before anything is written.
Output build_pcboard_dat12(const WriterInput& in);

}  // namespace zr
