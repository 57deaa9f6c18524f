#pragma once
#include <vector>

#include "doortypes/writer.hpp"
#include "emulation/template_lines.hpp"

namespace zr {

// RBBS-PC.DEF: ten comma-separated lines, alike in both layouts from line 2
// on; line 1 holds 30 items in the 15.1 layout and 31 in the 16.1 layout.
Output build_rbbs_pc_def15(const WriterInput& in);
Output build_rbbs_pc_def16(const WriterInput& in);
// Their lines, each with its label and its number of items.
std::vector<TemplateLine> rbbs_pc_def15_lines();
std::vector<TemplateLine> rbbs_pc_def16_lines();

}  // namespace zr
