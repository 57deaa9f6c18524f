#pragma once
// ZR.DAT, the converter's eight-line configuration file in the input path.
#include <array>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"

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

// What a run without ZR.DAT takes for a value that neither the configuration
// file nor a drop file gives: board "BBS", sysop "SYSOP", the rest empty.
ZrConfig zr_dat_defaults();

// The configuration file's values for ZR.DAT's lines put over the caller's
// (line 4 into comm_port only `with_port`), and sysop_name made again: the
// first name, and the last after a blank when there is one.
void apply_configured_zr_dat(const RunSettings& settings, CallerRecord& caller, bool with_port);

// ZR.DAT when the input path holds one; else, with a configuration file,
// the defaults and its values; else the failure of a missing ZR.DAT.
// Returns whether ZR.DAT was read.
bool read_zr_dat_or_configured(FileSystem& files, const RunSettings& settings, CallerRecord& caller);

}  // namespace zr
