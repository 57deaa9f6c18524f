#pragma once
// PCBOARD.DAT of the host, read for one value: line 29, the user file.
#include <string>

#include "platform/files.hpp"
#include "textio/remarks.hpp"

namespace zr {

// The characters of line 29 before its first "USERS". A missing file fails
// with "Cannot Locate BBS System file!", fewer than 29 lines with error 62,
// a line 29 without "USERS" with error 5.
std::string read_user_directory(FileSystem& files, const std::string& input_path);

// What zr reads of the host's own PCBOARD.DAT in `folder`, for an
// explanation: a note naming the user file, or a finding of why it cannot
// be read. True when it was read.
bool explain_user_directory(FileSystem& files, const std::string& folder, Remarks& remarks);

}  // namespace zr
