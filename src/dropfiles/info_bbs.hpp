#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// INFO.BBS: 10 text lines.
extern const TextFormat kInfoBbsFormat;
Output build_info_bbs(const WriterInput& in);

}  // namespace zr
