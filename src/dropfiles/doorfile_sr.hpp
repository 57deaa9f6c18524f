#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// DOORFILE.SR: 7 text lines.
extern const TextFormat kDoorfileSrFormat;

}  // namespace zr
