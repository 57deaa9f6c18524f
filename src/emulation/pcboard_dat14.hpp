#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// PCBOARD.DAT in the 14.0 layout: a 151-line template pointing the door at
// the PCBOARD.SYS and USERS of the output path.
Output build_pcboard_dat14(const WriterInput& in);

}  // namespace zr
