#pragma once
// ZR.DAT, the converter's eight-line configuration file in the input path.
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "caller/caller_record.hpp"

namespace zr {

// Fills the eight values (line 4 into comm_port) and sysop_name. A missing
// file fails with "Cannot Locate *ZR.DAT file!", fewer than eight lines with
// error 62.
void read_zr_dat(FileSystem& files, const std::string& input_path, CallerRecord& caller);

// The same when the input path holds a ZR.DAT; false, and nothing read, when not.
bool read_zr_dat_if_present(FileSystem& files, const std::string& input_path, CallerRecord& caller);

}  // namespace zr
