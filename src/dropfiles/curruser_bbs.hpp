#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// CURRUSER.BBS: 14 text lines.
Output build_curruser_bbs(const WriterInput& in);

}  // namespace zr
