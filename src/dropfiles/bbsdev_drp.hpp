#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// BBSDEV.DRP 1.0: 19 lines of UTF-8.
Output build_bbsdev_drp(const WriterInput& in);

}  // namespace zr
