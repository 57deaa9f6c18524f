#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// BBSINFO.OO: 4 text lines.
extern const TextFormat kBbsinfoOoFormat;

}  // namespace zr
