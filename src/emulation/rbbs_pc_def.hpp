#pragma once
#include "writer/template_lines.hpp"

namespace zr {

// RBBS-PC.DEF: ten comma-separated lines, alike in both layouts from line 2
// on; line 1 holds 30 items in the 15.1 layout and 31 in the 16.1 layout.
// Each line carries its label and its number of items.
extern const TemplateLayout kRbbsPcDef15Layout;
extern const TemplateLayout kRbbsPcDef16Layout;

}  // namespace zr
