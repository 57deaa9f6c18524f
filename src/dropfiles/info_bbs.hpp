#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// INFO.BBS: 10 text lines.
extern const TextFormat kInfoBbsFormat;

}  // namespace zr
