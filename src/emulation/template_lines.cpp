/*
 * Finds the line table of an emulated file by its kind, such as "PCBOARD.DAT(14)". The match is
 * exact, capitals and brackets included, and just the matching builder runs.
 */
#include "emulation/template_lines.hpp"

#include "emulation/pcboard_dat12.hpp"
#include "emulation/pcboard_dat14.hpp"
#include "emulation/rbbs_pc_def.hpp"

namespace zr {

std::vector<TemplateLine> emulation_lines(std::string_view kind) {
  struct Entry {
    std::string_view kind;
    std::vector<TemplateLine> (*lines)();
  };
  static constexpr Entry kEntries[] = {
      {"PCBOARD.DAT(12)", pcboard_dat12_lines},
      {"PCBOARD.DAT(14)", pcboard_dat14_lines},
      {"RBBS-PC.DEF(15)", rbbs_pc_def15_lines},
      {"RBBS-PC.DEF(16)", rbbs_pc_def16_lines},
  };
  for (const Entry& e : kEntries) {
    if (e.kind == kind) return e.lines();
  }
  // An unknown kind gives an empty list, not a failure.
  return {};
}

}  // namespace zr
