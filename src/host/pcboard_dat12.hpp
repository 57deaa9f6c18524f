#pragma once
#include "writer/template_lines.hpp"

namespace zr {

// PCBOARD.DAT in the 12.1 layout: a 96-line template. An empty output path
// fails with error 5 before anything is written.
extern const TemplateLayout kPcboardDat12Layout;

}  // namespace zr
