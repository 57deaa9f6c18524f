#pragma once
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;

// USERINFO.TXT: 5 text lines.
extern const TextFormat kUserinfoTxtFormat;

}  // namespace zr
