#pragma once
// What a folder holds, to tell whether a run changed anything in it; the
// door type that reaches each writer first.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "doortypes/catalogue.hpp"

namespace zr::test {

// CRC-32 (the common polynomial) of some bytes.
std::uint32_t crc32(std::string_view bytes);

// Every entry under a folder: "file <size> <crc>", "folder", "special" (a
// pipe, a device), or "link <target>" (a link is not followed), by its path
// relative to the folder.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const std::filesystem::path& folder);

// The entries that differ between two snapshots, one per line, for a message.
std::string differences(const Snapshot& before, const Snapshot& after);

// A door type that makes the writer the first one to run: its kind typed as
// the door type, or (for a kind with lower-case letters, which a command line
// cannot carry) the first keyword whose first kind it is. Empty when none.
std::string door_type_for(const FileKind& writer);

}  // namespace zr::test
