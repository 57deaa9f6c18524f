#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// SFDOORS.DAT: 20 text lines.
extern const TextFormat kSfdoorsDatFormat;

}  // namespace zr
