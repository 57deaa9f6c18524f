#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// OPENDOOR.SYS: 8 text lines.
extern const TextFormat kOpendoorSysFormat;

}  // namespace zr
