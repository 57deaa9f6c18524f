#pragma once
// The door-type table: a door type names up to three output kinds.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"

namespace zr {

// One row of the door-type table.
struct DoorType {
  std::string_view keyword;
  std::string_view shown;
  std::array<std::string_view, 3> kinds;
  bool to_doorway = false;  // the doorway kind, written into the doorway folder
};

// Every row, in table order.
std::span<const DoorType> all_door_types();

struct Selection {
  std::string shown;               // printed after "Conversion requested to "
  std::vector<std::string> kinds;  // in writing order
  std::string output_path;         // the output path as the door type leaves it
};

// The row whose keyword equals the door type; any other text is shown as
// itself and names itself as the one kind.
Selection select_door_type(const std::string& door_type, const ZrConfig& config, const std::string& output_path);

// Whether a text is a door type: a keyword of the table or an output kind.
bool names_door_type(std::string_view text);

// Every keyword of the door-type table, in table order.
std::vector<std::string_view> door_type_keywords();

// The doorway kind announced by its beginning: up to the third character
// after its first "." ("USERS(14)" has no "." and shows "USE").
std::string doorway_display_name(const std::string& kind);

// The doorway line (two lines when a doorway file is requested), at column 18.
void show_doorway_lines(Console& console, const RunSettings& settings, const ZrConfig& config);

}  // namespace zr
