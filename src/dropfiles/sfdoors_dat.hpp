#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// SFDOORS.DAT: 20 text lines.
extern const TextFormat kSfdoorsDatFormat;

}  // namespace zr
