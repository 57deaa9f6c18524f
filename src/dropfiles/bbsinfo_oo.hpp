#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// BBSINFO.OO: 4 text lines.
extern const TextFormat kBbsinfoOoFormat;

}  // namespace zr
