#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;

// USERINFO.TXT: 5 text lines.
extern const TextFormat kUserinfoTxtFormat;
Output build_userinfo_txt(const WriterInput& in);

}  // namespace zr
