#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// CURRUSER.BBS: 14 text lines.
extern const TextFormat kCurruserBbsFormat;

}  // namespace zr
