/*
 * Holds the table of configuration keys and turns the configuration file's text into the values
 * for one node. load_configuration reads the file; parse_configuration has inih pull lines through
 * next_line and hand each key to on_key, and these two share one Reading that gathers entries by
 * section and keeps the first fault. The values then merge, [board] first and the node's section
 * over it. They reach the run in two ways: apply_configuration copies the ZR.DAT lines and the
 * activity folder into the settings, and ConfiguredEnvironment answers for variables the process
 * leaves unset or empty.
 */
#include "run/configuration.hpp"

#include <ini.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "caller/caller_record.hpp"
#include "doortypes/catalogue.hpp"
#include "textio/text.hpp"
#include "platform/errors.hpp"

namespace zr {

namespace {

using K = ValueKind;

// key, variable, ZR.DAT line, kind, meaning, without it, example
constexpr ConfigKey kKeys[] = {
    {"board", "", 1, K::text, "board name", "BBS", "THE SAMPLE BOARD"},
    {"sysop_first", "", 2, K::text, "sysop's first name", "SYSOP", "SAM"},
    {"sysop_last", "", 3, K::text, "sysop's last name", "none", "SYSOP"},
    {"port", "", 4, K::port, "serial port, until PCBOARD.SYS or the drop file gives its own", "COM1", "COM2"},
    {"locked_rate", "", 5, K::rate, "connect rate every file reports for a remote caller", "none", "19200"},
    {"handshake", "", 6, K::handshake, "handshake of an emulated PCBOARD.DAT: H hardware, F software", "none", "H"},
    {"doorway", "", 7, K::folder, "folder of the doorway file (-D)", "none", "D:\\DOORWAY\\NODE{node}\\"},
    {"doorway_kind", "", 8, K::output_kind, "output kind of the doorway file", "none", "DOOR.SYS"},
    {"input", "QVXIN", 0, K::folder, "input folder when the command line names none", "the current folder",
     "C:\\PCB\\NODE{node}\\"},
    {"output", "QVXOUT", 0, K::folder, "output folder when the command line names none", "the input folder",
     "D:\\DOORS\\NODE{node}\\"},
    {"errors", "QVXERR", 0, K::folder, "folder of the error log ERRORS.QVX", "the folder named last", "C:\\PCB\\"},
    {"activity", "", 0, K::folder, "folder of the activity log ACTIVITY.QVX (-A)", "the input folder", "C:\\PCB\\"},
    {"drives", "QVXDRIVES", 0, K::drives, "DOS drive letters onto host folders", "none",
     "C=/srv/bbs/c;D=/srv/doors"},
    {"ports", "QVXPORTS", 0, K::ports, "serial devices of COM1 to COM4 (COM2= for none)",
     "COM1=/dev/ttyS0;COM2=/dev/ttyS1;COM3=/dev/ttyS2;COM4=/dev/ttyS3", "COM2=/dev/ttyUSB0"},
    {"case", "QVXCASE", 0, K::case_mode, "lower: the files written get lower-case names", "names as written",
     "lower"},
    {"native", "QVXNATIVE", 0, K::yes_no, "Y: the door is a program of this machine, not a DOS door", "N", "Y"},
    {"keep", "QVXKEEP", 0, K::yes_no, "Y: zr --run leaves the door's drop files once the door has ended", "N", "Y"},
    {"quiet", "QVXQUIET", 0, K::yes_no, "Y: a run shows nothing on standard output", "N", "Y"},
    {"sysop_password", "QVXSYSPW", 0, K::text, "sysop password of GAPBBS.CNF and PCBOARD.DAT (never shown)",
     "a fixed placeholder word", "SECRET", true},
};

// The edits (one byte put in, taken out or changed) from one word to another.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough: before round i, row[j] is the distance from the first
  // i - 1 bytes of a to the first j bytes of b. Row 0 is j insertions.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is the next column's diagonal, so it must be saved before the line below
      // overwrites it. "bord" to "board" gives 1; two swapped letters, as in "baord", give 2.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The word of `words` nearest to `word`, when it is near enough to be a slip.
template <typename Words>
std::optional<std::string> nearest(std::string_view word, const Words& words) {
  std::optional<std::string> best;
  // Starting at 3 lets only distances 0 to 2 count as a slip. On a tie the earlier word stays,
  // since a later one must be strictly nearer.
  std::size_t best_distance = 3;
  for (std::string_view w : words) {
    const std::size_t d = edit_distance(word, w);
    if (d < best_distance) {
      best_distance = d;
      best = std::string(w);
    }
  }
  return best;
}

// An empty text has to be refused apart, because the search finds no wrong character in it either.
bool is_digits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// "COM" and one digit, in any case.
bool is_com_port(std::string_view s) { return s.size() == 4 && upper_ascii(s.substr(0, 3)) == "COM" && is_digits(s.substr(3)); }

// Items separated by ";", each a name that `name_ok` takes, "=", and anything.
bool is_assignment_list(std::string_view list, bool (*name_ok)(std::string_view)) {
  while (!list.empty()) {
    const auto end = list.find(';');
    const std::string item = trim_blanks(list.substr(0, end));
    // Empty items are skipped, so an empty list, a doubled ";" and a trailing one all pass. What
    // follows the first "=" is not looked at, which lets "COM2=" stand for no device.
    if (!item.empty()) {
      const auto eq = item.find('=');
      if (eq == std::string::npos || !name_ok(trim_blanks(item.substr(0, eq)))) return false;
    }
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  return true;
}

bool is_drive_letter(std::string_view s) {
  // isalpha is undefined for negative values, which a plain char above 127 may have; hence the
  // cast.
  return s.size() == 1 && std::isalpha(static_cast<unsigned char>(s[0])) != 0;
}

// What is wrong with a value for its kind, as "write ..." words; none when it
// is one the key takes.
std::optional<std::string> refusal(ValueKind kind, std::string_view v) {
  // The trimmed upper-case copy serves the kinds compared with fixed words; port, rate, output
  // kind and the two lists test the value as handed in.
  const std::string upper = upper_ascii(trim_blanks(v));
  switch (kind) {
    case K::text:
    case K::folder:
      return std::nullopt;
    case K::port:
      // The one kind that refuses an empty value: a port line has to name a port or be left out.
      if (is_com_port(v)) return std::nullopt;
      return "write COM0 to COM9";
    case K::rate:
      if (v.empty() || is_digits(v)) return std::nullopt;
      return "write the rate in digits (19200), or nothing for none";
    case K::handshake:
      if (upper.empty() || upper == "H" || upper == "F") return std::nullopt;
      return "write H (hardware), F (software), or nothing for none";
    case K::output_kind:
      if (v.empty() || find_kind(v) != nullptr) return std::nullopt;
      return "write an output kind such as DOOR.SYS (zr --help lists them)";
    case K::drives:
      if (is_assignment_list(v, is_drive_letter)) return std::nullopt;
      return "write drive letters onto folders: C=/srv/bbs/c;D=/mnt/d";
    case K::ports:
      if (is_assignment_list(v, is_com_port)) return std::nullopt;
      return "write ports onto devices: COM2=/dev/ttyUSB0;COM1=";
    case K::case_mode:
      if (upper.empty() || upper == "LOWER") return std::nullopt;
      return "write lower, or nothing for names as written";
    case K::yes_no:
      if (upper.empty() || upper == "Y" || upper == "N") return std::nullopt;
      return "write Y or N";
  }
  return std::nullopt;
}

std::string with_node(std::string value, const std::string& node) {
  // The search goes on behind the node just put in, so each mark is replaced once: with node 3,
  // "D:\DOORS\NODE{node}\" becomes "D:\DOORS\NODE3\".
  for (auto at = value.find(kNodeMark); at != std::string::npos; at = value.find(kNodeMark, at + node.size())) {
    value.replace(at, kNodeMark.size(), node);
  }
  return value;
}

// In the other kinds, a board name for instance, the mark stays as typed.
bool expands_node(ValueKind kind) { return kind == K::folder || kind == K::drives; }

// One key = value line as read, before the run's node picks its values.
struct Entry {
  // Points into kKeys, so two entries have the same key exactly when their pointers are equal.
  const ConfigKey* key;
  std::string value;
  int line;
};

// What the reading gathers while inih walks the file.
struct Reading {
  std::string file;
  // A view into the caller's text, which must outlive the parse.
  std::string_view rest;  // the text not yet handed to the parser
  int line = 0;           // the line last handed to it
  std::optional<std::string> error;  // the first fault, "line N: ..."
  // The names are those section_of returns, so [Node 003] and [node 3] gather in one list.
  std::map<std::string, std::vector<Entry>> sections;  // "board", "node 3"
  // Set when the file's values can differ from node to node.
  bool names_nodes = false;

  void fault(const std::string& text) {
    // Later faults are dropped, for the reading goes on after the first. The number is right
    // because inih handles each line before it asks for the next.
    if (!error) error = "line " + std::to_string(line) + ": " + text;
  }
};

// "board" or "node N" (N as node_number gives it), from a section's name in
// any case; none for anything else.
std::optional<std::string> section_of(std::string_view name, std::string* why) {
  const std::string s = lower_ascii(trim_blanks(name));
  if (s == "board") return s;
  // "node3" without the blank does not pass here; it falls to the unknown sections below, where it
  // is one edit from "node" and gets that hint.
  if (s.rfind("node", 0) == 0 && (s.size() == 4 || s[4] == ' ')) {
    const std::string n = trim_blanks(std::string_view(s).substr(4));
    if (std::optional<std::string> node = node_number(n)) return "node " + *node;
    *why = "[" + trim_blanks(name) + "] names no node; give 1 to 3 digits, as in [node 3]";
    return std::nullopt;
  }
  const char* kSections[] = {"board", "node"};
  // Only the word before the first blank is compared, so that the number in "nod 3" does not add
  // to the distance.
  if (std::optional<std::string> near = nearest(s.substr(0, s.find(' ')), kSections)) {
    *why = "unknown section [" + trim_blanks(name) + "] (did you mean [" + *near + (*near == "node" ? " N" : "") +
           "]?)";
  } else {
    *why = "unknown section [" + trim_blanks(name) + "]; the sections are [board] and [node N]";
  }
  return std::nullopt;
}

// The line-by-line reader inih calls: it counts the lines, so that every
// fault names its line, and looks at each section line as it passes.
char* next_line(char* out, int size, void* stream) {
  Reading& r = *static_cast<Reading*>(stream);
  if (r.rest.empty()) return nullptr;
  const auto end = r.rest.find('\n');
  // The newline stays on the line, as with fgets, whose place this reader takes; the file's last
  // line may lack one.
  std::string_view line = r.rest.substr(0, end == std::string_view::npos ? r.rest.size() : end + 1);
  r.rest.remove_prefix(line.size());
  ++r.line;
  // A byte order mark an editor put before the first line is no part of it:
  // the section line after it is looked at as any other.
  if (constexpr std::string_view kBom = "\xEF\xBB\xBF"; r.line == 1 && line.starts_with(kBom)) {
    line.remove_prefix(kBom.size());
  }
  if (line.find('\0') != std::string_view::npos) {
    r.fault("a NUL byte; the file is no text");
    // A refused line goes on as an empty one, which keeps inih's line count in step with this one
    // and gives it nothing to parse.
    line = "\n";
  } else if (line.size() + 1 > static_cast<std::size_t>(size)) {
    // Two bytes of the buffer are for the newline and the closing NUL: a buffer of 4096 bytes
    // leaves 4094 characters.
    r.fault("longer than " + std::to_string(size - 2) + " characters");
    line = "\n";
  }
  // For a line of nothing but line ends the search gives npos, and npos + 1 is 0, so the trimmed
  // text is empty.
  const std::string trimmed = trim_blanks(line.substr(0, line.find_last_not_of("\r\n") + 1));
  // Section lines are checked here because on_key runs only for keys: a misspelt section with no
  // key under it would otherwise pass unnoticed.
  if (!trimmed.empty() && trimmed.front() == '[') {
    const auto close = trimmed.find(']');
    std::string why;
    if (close == std::string::npos) {
      r.fault("a section line needs its closing ]");
    } else if (!section_of(trimmed.substr(1, close - 1), &why)) {
      r.fault(why);
    }
  }
  // The length check above keeps this copy and its NUL inside the buffer.
  std::memcpy(out, line.data(), line.size());
  out[line.size()] = '\0';
  return out;
}

// Returns 1, inih's word for success, even after a fault. The faults are kept in the Reading, so
// the line number inih returns is left for lines it could not parse itself.
int on_key(void* user, const char* section, const char* name, const char* value) {
  Reading& r = *static_cast<Reading*>(user);
  const std::string key = lower_ascii(name);
  std::string why;
  const std::optional<std::string> s = section_of(section, &why);
  // inih gives an empty section name for keys above the first section line, and these need a
  // message of their own.
  if (std::string_view(section).empty()) {
    r.fault("key '" + key + "' stands before any section; put it under [board] or [node N]");
    return 1;
  }
  if (!s) return 1;  // the section line was named already
  const ConfigKey* k = find_configuration_key(key);
  if (k == nullptr) {
    std::vector<std::string_view> keys;
    for (const ConfigKey& c : kKeys) keys.push_back(c.key);
    const std::optional<std::string> near = nearest(key, keys);
    r.fault("unknown key '" + key + "'" + (near ? " (did you mean '" + *near + "'?)" : " (zr --init lists the keys)"));
    return 1;
  }
  if (const std::optional<std::string> fix = refusal(k->kind, value)) {
    // A secret key's message leaves the value out, so that it does not end up in an error text.
    r.fault(k->secret ? "key '" + key + "' takes no such value; " + *fix
                      : "'" + std::string(value) + "' is no value for key '" + key + "'; " + *fix);
    return 1;
  }
  std::vector<Entry>& entries = r.sections[*s];
  for (const Entry& e : entries) {
    // Only a repeat within one section is a fault; the same key in [board] and in a node's section
    // is how a node overrides the board.
    if (e.key == k) {
      r.fault("key '" + key + "' is given twice in [" + *s + "] (line " + std::to_string(e.line) + " and line " +
              std::to_string(r.line) + ")");
      return 1;
    }
  }
  // Any key in a node's section makes the file node-dependent, but a mark in the value does so
  // only for the kinds in which it is replaced.
  if (s->rfind("node", 0) == 0 || (expands_node(k->kind) && std::string_view(value).find(kNodeMark) != std::string_view::npos)) {
    r.names_nodes = true;
  }
  entries.push_back(Entry{k, value, r.line});
  return 1;
}

// The file's name as --check shows where a value stands.
std::string base_name(const std::string& file) {
  const auto slash = file.find_last_of("/\\");
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

Failure configuration_failure(const std::string& file, const std::string& fault) {
  return Failure(err::invalid_argument).on_file("read", file).explained(file + " " + fault);
}

}  // namespace

std::span<const ConfigKey> configuration_keys() { return kKeys; }

const ConfigKey* find_configuration_key(std::string_view key) {
  for (const ConfigKey& k : kKeys) {
    // The comparison is exact; on_key lowers the key's letters before it asks.
    if (k.key == key) return &k;
  }
  return nullptr;
}

const ConfiguredValue* Configuration::find(std::string_view key) const {
  // The pointer leads into the map, so it is good only while this configuration lives and keeps
  // the entry.
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

std::string Configuration::where(const ConfiguredValue& value) const {
  return base_name(file) + " line " + std::to_string(value.line);
}

Configuration parse_configuration(const std::string& file, std::string_view text, const std::string& node) {
  // Values as written: no comment after a value, no value continued on an
  // indented line; a line as long as a sysop may write one.
  ini_allow_inline_comments = false;
  // With continuation on, an indented key line would be joined to the value before it. In the same
  // way an inline comment would cut "C=/a ;D=/b" at the blank before its semicolon.
  ini_allow_multiline = false;
  ini_stop_on_first_error = false;
  ini_use_stack = false;
  ini_allow_realloc = false;
  ini_initial_alloc = 4096;
  ini_max_line = 4096;

  Reading reading;
  reading.file = file;
  reading.rest = text;
  // The same Reading is both the stream for next_line and the user data for on_key.
  const int first_bad = ini_parse_stream(next_line, &reading, on_key, &reading);
  // A positive result is the first line inih could not parse. It is used only when the callbacks
  // found nothing, and reading.line is set back to it so that the message names that line.
  if (!reading.error && first_bad > 0) {
    reading.line = first_bad;
    reading.fault("not a key = value line, nor a [section]");
  }
  // A negative result is no line number; as no file is opened here, it means that inih could not
  // get its buffer.
  if (first_bad < 0 && !reading.error) throw Failure(err::out_of_memory);
  if (reading.error) throw configuration_failure(file, *reading.error);

  Configuration config;
  config.file = file;
  // Kept apart from the node itself, since after the next line a missing node looks the same as
  // node 1.
  config.node_given = !node.empty();
  config.node = node.empty() ? "1" : node;
  config.names_nodes = reading.names_nodes;
  // The order makes the node win: its entries are assigned after the board's, key by key, with
  // their own line and section. An empty value wins too, so "doorway =" under [node 3] blanks the
  // board's folder for that node.
  for (const std::string& section : {std::string("board"), "node " + config.node}) {
    for (const Entry& e : reading.sections[section]) {
      config.values[std::string(e.key->key)] =
          ConfiguredValue{expands_node(e.key->kind) ? with_node(e.value, config.node) : e.value, e.line, section};
    }
  }
  return config;
}

Configuration load_configuration(FileSystem& files, const Environment& env, const std::string& node) {
  std::string file;
  if (const std::optional<std::string> named = env.get(kConfigurationVariable)) {
    file = *named;
    // A variable that is set but empty asks for no configuration file, and the default one is not
    // tried either.
    if (file.empty()) return Configuration{};
  } else {
    file = kDefaultConfigurationFile;
  }
  std::string text;
  try {
    text = files.read(file);
  } catch (Failure& f) {
    const bool missing = f.error_number() == err::file_not_found || f.error_number() == err::path_not_found;
    // Only the default file may be missing without a word. One the variable names must exist, and
    // any other read error is reported for both.
    if (missing && !env.get(kConfigurationVariable)) return Configuration{};
    Configuration broken;
    broken.file = file;
    // A file refused as no plain file carries its own words ("<path> is a
    // pipe or a device, ..."): they say why, of "it".
    std::string why = f.plain().empty() ? failure_reason(f) : f.plain();
    // The message below already gives the path, so a reason that begins with it has it replaced by
    // "it".
    if (!f.host_path().empty() && why.rfind(f.host_path() + " ", 0) == 0) why = "it" + why.substr(f.host_path().size());
    f.on_file("read", file)
        .reworded("cannot read the configuration file " + files.both_paths(file) + ": " + why + "; " +
                  kConfigurationVariable + " names it (" + kConfigurationVariable + "= for none)");
    broken.failure = f;
    // The failure is returned inside the configuration, not thrown, so the caller has to look at
    // it before using the values.
    return broken;
  }
  try {
    return parse_configuration(file, text, node);
  } catch (const Failure& f) {
    Configuration broken;
    broken.file = file;
    broken.failure = f;
    return broken;
  }
}

void apply_configuration(const Configuration& config, RunSettings& s) {
  // Without a file, or with a broken one, the settings stay untouched and configured is not set.
  if (config.file.empty() || config.failure) return;
  s.configured = true;
  for (const ConfigKey& k : kKeys) {
    const ConfiguredValue* v = config.find(k.key);
    if (v == nullptr) continue;
    if (k.zr_dat_line > 0) s.configured_zr_dat[static_cast<std::size_t>(k.zr_dat_line - 1)] = v->value;
  }
  if (const ConfiguredValue* v = config.find("activity"); v != nullptr && !v->value.empty()) {
    // The activity key has neither a variable nor a ZR.DAT line, so it is carried over by hand.
    // The folder is given a closing backslash if it lacks one: "C:\PCB" becomes "C:\PCB\".
    s.activity_folder = v->value.back() == '\\' ? v->value : v->value + '\\';
  }
}

const ConfiguredValue* ConfiguredEnvironment::from_file(const std::string& name) const {
  for (const ConfigKey& k : kKeys) {
    if (k.variable == name) {
      const ConfiguredValue* v = config_.find(k.key);
      // An empty value in the file counts as not given.
      return v != nullptr && !v->value.empty() ? v : nullptr;
    }
  }
  return nullptr;
}

std::optional<std::string> ConfiguredEnvironment::get(const std::string& name) const {
  std::optional<std::string> set = process_.get(name);
  if (set && !set->empty()) return set;
  if (const ConfiguredValue* v = from_file(name)) return v->value;
  // With no value in the file either, the process's own answer goes back, so set-but-empty stays
  // distinct from unset.
  return set;
}

std::string ConfiguredEnvironment::source(const std::string& name) const {
  // Must test in the same order as get, or the place named would not be where the value came from.
  if (const std::optional<std::string> set = process_.get(name); set && !set->empty()) return name;
  if (const ConfiguredValue* v = from_file(name)) return config_.where(*v);
  return "";
}

// Every key goes out behind a ";", so the template read back as it stands sets nothing.
std::string configuration_template() {
  std::string t;
  auto line = [&t](std::string_view text) {
    t += text;
    t += '\n';
  };
  line("; The configuration of zr for every node of the board.");
  line(";   zr --init > /etc/pelorix/zr.conf   (or a file QVXCONF names; QVXCONF= for none)");
  line(";");
  line("; [board] holds what every node shares; [node N] what node N does otherwise,");
  line("; and it wins over [board] for node N (the node of -N; without -N, node 1).");
  line("; {node} in a folder becomes the node's number. Who wins: the command line,");
  line("; then a variable set in the environment (its name is given below), then");
  line("; this file. A ZR.DAT in the input folder wins for its eight values; with");
  line("; this file no ZR.DAT is needed. Values are taken as written (a DOS path's");
  line("; backslashes are plain characters); blanks around keys and values do not");
  line("; count; a line starting with ; or # is a comment. Remove the ; before a key");
  line("; to set it.");
  line("");
  line("[board]");
  for (const ConfigKey& k : kKeys) {
    std::string about = "; " + std::string(k.meaning);
    if (k.zr_dat_line > 0) about += " (ZR.DAT line " + std::to_string(k.zr_dat_line) + ")";
    if (!k.variable.empty()) about += " (" + std::string(k.variable) + ")";
    line(about);
    line(";   without it: " + std::string(k.fallback));
    // Taking away the ";" makes this a live line, so a key's example must be a value that refusal
    // accepts.
    line(";" + std::string(k.key) + " = " + std::string(k.example));
  }
  line("");
  line("; Node 2's own folders, say; the other nodes keep those of [board].");
  line(";[node 2]");
  line(";input = /srv/bbs/node2");
  line(";output = /srv/doors/node2");
  return t;
}

}  // namespace zr
