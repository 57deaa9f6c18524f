#pragma once
// ZR.DAT, the converter's eight-line configuration file in the input path.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"
#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"
#include "textio/remarks.hpp"
#include "textio/text.hpp"

namespace zr {

// Whether a text names an output kind (the catalogue above answers it).
using IsOutputKind = bool (*)(std::string_view kind);

// What a line must hold for a run not to trip on it. An empty line always
// passes: it leaves the setting unset.
struct ZrDatCheck {
  std::string_view name = {};  // the line as a remark names it
  bool finding = false;        // false: what it does is odd but harmless, a note
  bool (*sound)(std::string_view value, IsOutputKind is_output_kind) = nullptr;  // none: anything
  std::string_view otherwise = {};  // what the value does when it is not sound
};

// One line of ZR.DAT: its label, the value it fills, taken whole, and what
// it must hold.
struct ZrDatLine {
  std::string_view label;
  std::string ZrConfig::*config = nullptr;     // a value of the configuration,
  std::string CallerRecord::*caller = nullptr;  // or of the caller record
  ZrDatCheck check = {};
};

// The eight lines, in order; the reader, an explanation of the file and
// --check walk them.
inline constexpr std::array<ZrDatLine, 8> kZrDatLines = {{
    {"board name", &ZrConfig::board_name},
    {"sysop's first name", &ZrConfig::sysop_first_name},
    {"sysop's last name", &ZrConfig::sysop_last_name},
    {"serial port, until PCBOARD.SYS gives its digit", nullptr, &CallerRecord::comm_port},
    {"locked connect rate, empty for none", &ZrConfig::locked_baud, nullptr,
     {"locked connect rate", true,
      [](std::string_view v, IsOutputKind) {
        long long rate = 0;
        return parse_whole(v, rate) && rate > 0;
      },
      ": not a rate; it would stand for the caller's rate in every file"}},
    {"handshake letter for PCBOARD.DAT, H or F", &ZrConfig::handshake, nullptr,
     {"handshake", false,
      [](std::string_view v, IsOutputKind) { return v == "H" || v == "h" || v == "F" || v == "f"; },
      ": neither H nor F, so the emulated PCBOARD.DAT gets neither"}},
    {"doorway folder", &ZrConfig::doorway_path, nullptr,
     {"doorway folder", false, [](std::string_view v, IsOutputKind) { return v.back() == '\\'; },
      ": no backslash at its end, so the doorway file's name runs into the folder's"}},
    {"doorway output kind", &ZrConfig::doorway_kind, nullptr,
     {"doorway output kind", true, [](std::string_view v, IsOutputKind is_output_kind) { return is_output_kind(v); },
      ": not an output kind (zr --help lists them), so a run with -D fails"}},
}};

// What ZR.DAT's eight lines (as read) hold that a run would trip on, line
// by line; none for a file of fewer lines.
Remarks zr_dat_remarks(const std::vector<std::string>& lines, IsOutputKind is_output_kind);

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
