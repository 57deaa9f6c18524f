#pragma once
// The configuration file of a board of one node or many: QVXCONF names it,
// else /etc/pelorix/zr.conf when that exists. INI: a [board] section and
// [node N] sections of `key = value` lines, ';' and '#' comments. Its keys
// stand in for ZR.DAT's eight lines, for the QVX variables and for the
// folder of the activity log; a key of [node N] wins over [board] for node
// N, and "{node}" in a folder value becomes the node's number.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "caller/run_settings.hpp"
#include "platform/environment.hpp"
#include "textio/failure.hpp"
#include "platform/files.hpp"

namespace zr {

inline constexpr const char* kConfigurationVariable = "QVXCONF";
inline constexpr const char* kDefaultConfigurationFile = "/etc/pelorix/zr.conf";
inline constexpr std::string_view kNodeMark = "{node}";

// The values a key takes.
enum class ValueKind {
  text,         // any text, as written
  port,         // COM0 to COM9
  rate,         // digits, or empty for none
  handshake,    // H, F, or empty for none
  folder,       // a folder; "{node}" expanded
  output_kind,  // an output kind (DOOR.SYS)
  drives,       // C=/srv/bbs/c;D=/mnt/d; "{node}" expanded
  ports,        // COM2=/dev/ttyUSB0;COM1=
  case_mode,    // lower, or empty
  yes_no,       // Y or N
};

// One key of the file, in the order the README's table and zr --init give them.
struct ConfigKey {
  std::string_view key;       // "board"
  std::string_view variable;  // the environment variable it stands in for; empty: none
  int zr_dat_line;            // the ZR.DAT line it stands in for, 1 to 8; 0: none
  ValueKind kind;
  std::string_view meaning;  // one line
  std::string_view fallback;  // what holds without it
  std::string_view example;
  bool secret = false;  // never shown
};
std::span<const ConfigKey> configuration_keys();
const ConfigKey* find_configuration_key(std::string_view key);

// A value the file gives the run's node.
struct ConfiguredValue {
  std::string value;  // "{node}" expanded where the key is a folder
  int line = 0;       // its line in the file
  std::string section;  // "board" or "node 3"
};

struct Configuration {
  std::string file;  // the file read; empty: none
  std::string node;  // the node it was read for (the -N node, else 1)
  bool node_given = false;   // the node came from -N
  bool names_nodes = false;  // the file has [node N] sections or "{node}" in a value
  std::map<std::string, ConfiguredValue, std::less<>> values;  // by key
  // The file could not be read or is malformed: the run fails in READ-CFG
  // with it, and nothing of the file is used.
  std::optional<Failure> failure;

  const ConfiguredValue* find(std::string_view key) const;
  // Where a value stands, as --check names it: "zr.conf line 3".
  std::string where(const ConfiguredValue& value) const;
};

// The text of configuration file `file` read for `node` (the -N node;
// empty: none given, node 1). A malformed file raises a Failure naming the
// file, the line and the key.
Configuration parse_configuration(const std::string& file, std::string_view text, const std::string& node);

// The file QVXCONF names (set and empty: none), else /etc/pelorix/zr.conf
// when it exists, read for `node`; never raises: a file that cannot be read
// or parsed is held as the failure.
Configuration load_configuration(FileSystem& files, const Environment& env, const std::string& node);

// The values of the file for ZR.DAT's lines and the activity log's folder,
// into the run's settings.
void apply_configuration(const Configuration& config, RunSettings& settings);

// The environment as the run sees it: a variable set in the process
// environment (and not empty) wins; else the configuration file's value.
class ConfiguredEnvironment final : public Environment {
 public:
  ConfiguredEnvironment(const Environment& process, const Configuration& config)
      : process_(process), config_(config) {}
  std::optional<std::string> get(const std::string& name) const override;
  // Where a variable's value comes from: its name (the environment), the
  // file's line ("zr.conf line 3"), or empty when neither gives one.
  std::string source(const std::string& name) const override;

 private:
  const ConfiguredValue* from_file(const std::string& name) const;
  const Environment& process_;
  const Configuration& config_;
};

// The commented configuration file zr --init prints: every key with what
// holds without it and an example.
std::string configuration_template();

}  // namespace zr
