#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// DOORFILE.SR: 7 text lines.
extern const TextFormat kDoorfileSrFormat;
Output build_doorfile_sr(const WriterInput& in);

}  // namespace zr
