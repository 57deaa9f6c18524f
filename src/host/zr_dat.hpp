#pragma once
// ZR.DAT, the converter's eight-line configuration file in the input path.
#include <array>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "caller/caller_record.hpp"

namespace zr {

// One line of ZR.DAT: its label and the value it fills, taken whole.
struct ZrDatLine {
  std::string_view label;
  std::string ZrConfig::*config = nullptr;     // a value of the configuration,
  std::string CallerRecord::*caller = nullptr;  // or of the caller record
};

// The eight lines, in order; the reader and an explanation of the file walk them.
inline constexpr std::array<ZrDatLine, 8> kZrDatLines = {{
    {"board name", &ZrConfig::board_name},
    {"sysop's first name", &ZrConfig::sysop_first_name},
    {"sysop's last name", &ZrConfig::sysop_last_name},
    {"serial port, until PCBOARD.SYS gives its digit", nullptr, &CallerRecord::comm_port},
    {"locked connect rate, empty for none", &ZrConfig::locked_baud},
    {"handshake letter for PCBOARD.DAT, H or F", &ZrConfig::handshake},
    {"doorway folder", &ZrConfig::doorway_path},
    {"doorway output kind", &ZrConfig::doorway_kind},
}};

// Fills the eight values (line 4 into comm_port) and sysop_name. A missing
// file fails with "Cannot Locate *ZR.DAT file!", fewer than eight lines with
// error 62.
void read_zr_dat(FileSystem& files, const std::string& input_path, CallerRecord& caller);

// The same when the input path holds a ZR.DAT; false, and nothing read, when not.
bool read_zr_dat_if_present(FileSystem& files, const std::string& input_path, CallerRecord& caller);

}  // namespace zr
