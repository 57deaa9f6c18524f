#pragma once
// DOS path texts onto host paths. Each backslash becomes '/'; a leading drive
// "X:" maps to the folder QVXDRIVES gives for X ("C=/srv/bbs/c;D=/mnt/d");
// each component with no exact match is matched case-insensitively against
// the entries that exist, and a new name stays as written.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

using DriveMap = std::map<char, std::string>;  // upper-case letter -> host folder

DriveMap parse_drives(std::string_view qvxdrives);
// The map as QVXDRIVES would write it: "C=/srv/bbs;D=/mnt/d".
std::string drives_text(const DriveMap& drives);
// The sysop's line for a path on a drive the map does not name.
std::string unmapped_drive(std::string_view dos_path, const DriveMap& drives);

// Backslashes and drive letter only; a drive with no mapping raises error 76,
// a NUL in the text (which would end the host's path early) error 64; both
// explained in plain words.
std::string dos_to_host(std::string_view dos_path, const DriveMap& drives);

// Each component that does not exist as written but exists in another case
// takes the existing entry's name.
std::string match_case(const std::string& host_path);

// The entry of `folder` (ending in '/', or "" for the current one) that `name` stands for when
// no entry is named exactly so: the first, in byte order, of those that differ
// from it only in case. Empty when there is none, or when `name` exists.
std::string entry_in_other_case(const std::string& folder, const std::string& name);

// Every entry of `folder` whose name differs from `name` only in case (not
// `name` itself), in byte order.
std::vector<std::string> entries_in_other_case(const std::string& folder, const std::string& name);

}  // namespace zr
