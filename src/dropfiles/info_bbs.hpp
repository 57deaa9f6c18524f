#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// INFO.BBS: 10 text lines.
Output build_info_bbs(const WriterInput& in);

}  // namespace zr
