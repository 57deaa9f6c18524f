#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// TRIBBS.SYS: 20 text lines.
extern const TextFormat kTribbsSysFormat;
Output build_tribbs_sys(const WriterInput& in);

}  // namespace zr
