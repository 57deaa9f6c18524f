#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// OPENDOOR.SYS: 8 text lines.
extern const TextFormat kOpendoorSysFormat;
Output build_opendoor_sys(const WriterInput& in);

}  // namespace zr
