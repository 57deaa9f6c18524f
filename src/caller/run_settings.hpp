#pragma once
// The settings of one run, from the command line and the environment. The
// environment is read once, as the run starts; nothing after reads it again.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "caller/caller_types.hpp"

namespace zr {

struct RunSettings {
  std::string door_type;
  std::string input_path;   // empty or ending in a backslash
  std::string output_path;  // empty or ending in a backslash
  bool activity_requested = false;
  std::string activity_note;
  YesNo doorway_requested = YesNo::neither;  // yes with -D; no once the doorway file is listed
  YesNo time_forced = YesNo::neither;        // yes with -T
  std::int16_t forced_minutes = 0;
  std::string node;               // the text of -N; empty when not given or bare
  std::string input_kind;         // the text of -F: the drop file the caller is read from; empty: none
  std::string connect_to;         // the text of -C: host:port of a board that listens for its door (--run)
  std::int16_t exit_code = 0;

  // From the environment:
  bool lower_case_names = false;  // QVXCASE "lower" in any case: output files named in lower case
  // QVXNATIVE "Y" in any case: the door is a program of this machine, not a
  // DOS door under an emulator. Its files get lower-case names, DOOR.SYS
  // names a caller on standard I/O or a socket as COM0:STDIO / COM0:SOCKETn.
  bool native = false;
  std::string sysop_password;     // QVXSYSPW; empty: each layout's own placeholder
  std::string error_folder;       // QVXERR, completed as a path when the error log is written

  // From the configuration file:
  bool configured = false;  // a configuration file was read: ZR.DAT is optional
  // Its values for ZR.DAT's eight lines, each given or not; a ZR.DAT in the
  // input path wins over all eight.
  std::array<std::optional<std::string>, 8> configured_zr_dat;
  std::string activity_folder;  // folder of ACTIVITY.QVX, ending in a backslash; empty: the input path

  // What the command line held that it did not take as written, each in
  // plain words for a "zr: " line ("-Q is no option; ...").
  std::vector<std::string> warnings;
};

// Output files named in lower case: QVXCASE=lower, or a native door.
inline bool names_in_lower_case(const RunSettings& s) { return s.lower_case_names || s.native; }

// The folder of the activity log: the configured one, else the input path.
inline const std::string& activity_folder(const RunSettings& s) {
  return s.activity_folder.empty() ? s.input_path : s.activity_folder;
}

// Path completion: a non-empty text gets a trailing backslash; the last
// result is remembered and yielded again for an empty text.
class PathCompletion {
 public:
  std::string complete(const std::string& text) {
    if (text.empty()) return last_;
    last_ = text.back() == '\\' ? text : text + '\\';
    return last_;
  }

 private:
  std::string last_;
};

}  // namespace zr
