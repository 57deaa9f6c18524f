#include "dropfiles/input_kinds.hpp"

#include <optional>
#include <utility>

#include "dropfiles/dorinfo_def.hpp"
#include "host/text_input.hpp"
#include "host/zr_dat.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// The lines a format has, as far as a file of it is read; 0 for a record,
// or a kind whose layout its bytes tell, read whole (at most its first MiB).
std::size_t lines_read(const TextFormat* format) {
  return format != nullptr && !format->rows.empty() ? static_cast<std::size_t>(format->rows.back().line) : 0;
}

// The bytes that hold `lines` lines (its first 64 KiB, at most its first
// MiB): what follows them is never read.
std::optional<std::string> read_if_present(FileSystem& files, const std::string& path, std::size_t lines) {
  try {
    if (lines == 0) return files.read(path);
    return read_text_bytes(files, path, upper_ascii(path.substr(path.find_last_of("\\/") + 1)), lines);
  } catch (const Failure& f) {
    if (f.error_number() == err::file_not_found) return std::nullopt;
    throw;
  }
}

}  // namespace

ZrConfig drop_file_defaults() { return zr_dat_defaults(); }

bool read_drop_file_board(FileSystem& files, const RunSettings& settings, CallerRecord& caller) {
  // ZR.DAT first, as with the host files: its line 4 names the port until
  // the drop file gives one.
  caller.config = drop_file_defaults();
  if (read_zr_dat_if_present(files, settings.input_path, caller)) return true;
  // Without one, the configuration file's port, and its board values
  // (which win again over the file's once it is read).
  apply_configured_zr_dat(settings, caller, true);
  return false;
}

DropFileRead read_drop_file(FileSystem& files, const InputKind& kind, const RunSettings& settings, DateTime now,
                            bool zr_dat, CallerRecord so_far, std::string& section) {
  DropFileRead found;
  found.caller = std::move(so_far);
  CallerRecord& caller = found.caller;
  const std::string& in = settings.input_path;

  const std::string node = settings.node.empty() ? caller.node : settings.node;
  const std::string first = with_node_mark(kind.file, node);
  found.file = first;
  // The file's own section from here: its bytes are refused there when they
  // are no single-byte text.
  const std::string before_file = section;
  section = std::string(kind.kind);
  const std::size_t lines = kind.record != nullptr ? 0 : lines_read(kind.format);
  std::optional<std::string> bytes = read_if_present(files, in + found.file, lines);
  if (!bytes && !kind.fallback.empty()) {
    found.file = std::string(kind.fallback);
    bytes = read_if_present(files, in + found.file, lines);
  }
  if (!bytes) {
    section = before_file;
    // The file looked for last: DORINFO1.DEF once DORINFO<node>.DEF is missing too.
    const std::string path = in + found.file;
    const std::string before = first != found.file ? ", nor " + files.both_paths(in + first) + " before it" : "";
    throw Failure::with_message("Cannot Locate " + upper_ascii(found.file) + " file!")
        .on_file("open", path)
        .explained("cannot open " + files.both_paths(path) + before +
                   ": no such file; check the input path or QVXIN (the board leaves its " + upper_ascii(first) +
                   " there while a caller is online)");
  }

  section = std::string(kind.kind);
  // The sysop's own configuration wins over the board values the file
  // gives: ZR.DAT's whole, else the configuration file's key by key.
  ZrConfig not_kept;
  ReadState state = zr_dat ? ReadState(caller, not_kept) : ReadState(caller);
  state.now = now;
  // A text file's rows, refused when it is too short for them.
  const auto read_rows = [&](const TextFormat& format, const std::string& name, const std::string& text) {
    const std::string path = in + name;
    refuse_unless_single_byte_text(files, path, upper_ascii(name), text);
    TextRead read = read_text(format, text, state);
    if (read.lines < format.required_lines) {
      throw Failure(err::past_end)
          .on_file("read", path)
          .explained(upper_ascii(name) + " has " + std::to_string(read.lines) + (read.lines == 1 ? " line" : " lines") +
                     "; it needs " + std::to_string(format.required_lines) + ": " + files.both_paths(path));
    }
    return read;
  };
  if (kind.record != nullptr) {
    // One record of the layout's length, exactly: a record of another
    // length is another layout, whose fields lie elsewhere.
    const BoundLayout<CallerRecord>& layout = kind.record();
    if (bytes->size() != layout.length) {
      const std::string path = in + found.file;
      throw Failure(bytes->size() < layout.length ? err::past_end : err::invalid_argument)
          .on_file("read", path)
          .explained(upper_ascii(found.file) + " is " + std::to_string(bytes->size()) + " bytes; zr reads the " +
                     std::to_string(layout.length) + "-byte layout: " + files.both_paths(path));
    }
    read_record(layout, Record(*bytes), caller);
    found.layout = std::string(layout.name);
  } else {
    const TextFormat& format = kind.layout != nullptr ? *kind.layout(*bytes) : *kind.format;
    found.text_layout = &format;
    const TextRead read = read_rows(format, found.file, *bytes);
    if (kind.refuse != nullptr) {
      try {
        kind.refuse(read, state);
      } catch (Failure& f) {
        const std::string path = in + found.file;
        f.on_file("read", path).reworded(f.plain() + ": " + files.both_paths(path));
        throw;
      }
    }
  }
  // The file beside it, when there, says what it says over the file's values.
  if (kind.companion_format != nullptr) {
    if (const std::optional<std::string> beside = read_if_present(files, in + std::string(kind.companion), lines_read(kind.companion_format))) {
      found.companion = std::string(kind.companion);
      read_rows(*kind.companion_format, found.companion, *beside);
    }
  }

  if (!zr_dat) apply_configured_zr_dat(settings, caller, false);
  if (state.name_is_sysops) set_caller_name(caller, caller.config.sysop_name);
  // A caller on the door's standard I/O or on a socket is remote whatever
  // the rate line says: with none, he keeps the caller record's default rate.
  const bool rate_given = is_remote(caller.baud_rate);
  if (!state.local_call && caller.comm_type != CommType::as_call_mode) {
    if (!rate_given) caller.baud_rate = CallerRecord{}.baud_rate;
  } else if (state.local_call || !rate_given) {
    caller.baud_rate = "0";
    caller.comm_port = "COM0";
  }
  // A node given with -N names the file and stands for the file's own.
  if (settings.node.empty()) {
    const std::optional<std::string> node = node_number(caller.node);
    if (!node) {
      // The node names files (DORINFOx.DEF) and a door's own node files: a
      // board's "-5" or "1234" is no node a door can use.
      const std::string path = in + found.file;
      throw Failure::with_message("Invalid Node Number")
          .on_file("read", path)
          .explained(upper_ascii(found.file) + " gives node " + caller.node +
                     ", not a node number of 1 to 3 digits; give the node with -N: " + files.both_paths(path));
    }
    caller.node = *node;
  }
  return found;
}

}  // namespace zr
