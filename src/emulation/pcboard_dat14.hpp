#pragma once
#include <vector>

#include "doortypes/writer.hpp"
#include "emulation/template_lines.hpp"

namespace zr {

// PCBOARD.DAT in the 14.0 layout: a 151-line template pointing the door at
// the PCBOARD.SYS and USERS of the output path.
Output build_pcboard_dat14(const WriterInput& in);
// Its lines, each with its label, as the writer's table gives them.
std::vector<TemplateLine> pcboard_dat14_lines();

}  // namespace zr
