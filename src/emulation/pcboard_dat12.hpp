#pragma once
#include <vector>

#include "doortypes/writer.hpp"
#include "emulation/template_lines.hpp"

namespace zr {

// PCBOARD.DAT in the 12.1 layout: a 96-line template. An empty output path
// fails with error 5 before anything is written.
Output build_pcboard_dat12(const WriterInput& in);
// Its lines, each with its label, as the writer's table gives them.
std::vector<TemplateLine> pcboard_dat12_lines();

}  // namespace zr
