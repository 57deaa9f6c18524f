#pragma once
#include "writer/template_lines.hpp"

namespace zr {

// PCBOARD.DAT in the 14.0 layout: a 151-line template pointing the door at
// the PCBOARD.SYS and USERS of the output path.
extern const TemplateLayout kPcboardDat14Layout;

}  // namespace zr
