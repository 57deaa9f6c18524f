#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// USERINFO.TXT: 5 text lines.
Output build_userinfo_txt(const WriterInput& in);

}  // namespace zr
