#pragma once
// The reading of the caller from a drop file another board wrote ("-F<kind>").
#include <string>
#include <string_view>

#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"
#include "dropfiles/text_format.hpp"
#include "platform/files.hpp"
#include "textio/record.hpp"

namespace zr {

// A kind "-F" takes, as the catalogue gives it to the reader.
struct InputKind {
  std::string kind;           // as "-F" names it, in upper case
  const TextFormat* format;   // none: the host's own files (PCBOARD.SYS, USERS, PCBOARD.DAT)
  std::string file;           // in the input path; "{node}" stands for the node's mark
  std::string_view fallback;  // read when `file` is missing; empty: none
  // What the format refuses once its rows are read, beyond a file too short
  // for it (raises the failure); none: nothing more.
  void (*refuse)(const TextRead& read, const ReadState& state) = nullptr;
  // The one of the kind's layouts a file's bytes are in; none: `format`.
  const TextFormat* (*layout)(std::string_view bytes) = nullptr;
  // A binary record read through its layout in place of text rows; none:
  // the file is text.
  const BoundLayout<CallerRecord>& (*record)() = nullptr;
  // A file beside it, read too when present, whose values win (DORINFO1.DEF
  // beside EXITINFO.BBS), and its rows.
  std::string_view companion = {};
  const TextFormat* companion_format = nullptr;

  // Whether the caller comes from a drop file, not the host's own files.
  bool drop_file() const { return !file.empty(); }
};

// What the converter takes for the configuration when the input path holds
// no ZR.DAT and the drop file does not carry a value.
ZrConfig drop_file_defaults();

// The board's settings a run from a drop file starts with, put into the
// caller before the file is read (and kept by a read that fails): ZR.DAT's
// when the input path holds one, else the defaults with the configuration
// file's values over them, its port too. Returns whether ZR.DAT was read.
bool read_drop_file_board(FileSystem& files, const RunSettings& settings, CallerRecord& caller);

// What reading a drop file found: the caller, and for the console the files.
struct DropFileRead {
  CallerRecord caller;    // the caller read so far, the file's values over it
  std::string file;       // the name read (DORINFO1.DEF when DORINFO3.DEF is missing)
  std::string layout;     // the binary record's layout it was read in
  const TextFormat* text_layout = nullptr;  // the text layout it was read in, its kind's description
  std::string companion;  // the file beside it read too (DORINFO1.DEF), if there
};

// Reads the caller from the drop file of `kind` in the input path over the
// caller read so far, which holds the board's settings (read_drop_file_board;
// `zr_dat`: ZR.DAT was read, and its values win over the drop file's). A
// node given with -N names the file and stands for the file's own, which is
// then not checked (the run takes -N's node once the input is read); without
// it, a file's node that is no node number fails with "Invalid Node Number".
// Every field the file does not carry keeps its value so far. A local call
// reads as the host files give one: rate "0", port COM0. A missing file fails
// with "Cannot Locate <FILE> file!" naming the file looked for last
// (DORINFO1.DEF after DORINFO<node>.DEF), a file too short for its format
// with error 62, raised once `section` has been set to the kind's name.
[[nodiscard]] DropFileRead read_drop_file(FileSystem& files, const InputKind& kind, const RunSettings& settings,
                                          DateTime now, bool zr_dat, CallerRecord so_far, std::string& section);

}  // namespace zr
