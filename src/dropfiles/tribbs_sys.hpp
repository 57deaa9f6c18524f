#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// TRIBBS.SYS: 20 text lines.
extern const TextFormat kTribbsSysFormat;

}  // namespace zr
