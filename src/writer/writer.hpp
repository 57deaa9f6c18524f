#pragma once
// What every writer of an output file is handed and gives back, and what it
// may raise. A writer turns the caller record into the bytes of one output
// file. It is a pure function; the dispatch opens and writes the file in one
// place.
#include <cstdint>
#include <string>
#include <string_view>

#include "textio/calendar.hpp"
#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"

namespace zr {

// The folders a native door (QVXNATIVE) opens, as host paths: each ends in
// '/', and an empty path (the current folder) stays empty.
struct HostFolders {
  std::string output;  // the output path this file goes into
  std::string input;   // the input path
};

struct WriterInput {
  const CallerRecord& caller;
  const RunSettings& settings;
  const std::string& output_path;  // where this file goes: empty or as the door type holds it
  DateTime now;                    // the clock as the writer starts
  const HostFolders* host_folders = nullptr;  // a native door's; none: the paths as DOS texts
};

// A line naming a folder the door reads: the path as the run holds it (a
// DOS door under an emulator opens that), a native door's host path.
inline const std::string& output_folder_line(const WriterInput& in) {
  return in.host_folders != nullptr ? in.host_folders->output : in.output_path;
}
inline const std::string& input_folder_line(const WriterInput& in) {
  return in.host_folders != nullptr ? in.host_folders->input : in.settings.input_path;
}

// What the dispatch writes: a text file created or replaced, a binary file
// created or replaced whole, or one record written in place into a file
// opened for update (created when missing, never shortened).
struct Output {
  enum class Mode { replace, in_place };
  Mode mode = Mode::replace;
  std::uint64_t offset = 0;  // in_place only
  std::string bytes;
  bool binary = false;  // replace only: a record, not lines of text

  static Output text(std::string bytes) { return {Mode::replace, 0, std::move(bytes)}; }
  static Output binary_file(std::string bytes) { return {Mode::replace, 0, std::move(bytes), true}; }
  static Output record(std::uint64_t offset, std::string bytes) { return {Mode::in_place, offset, std::move(bytes)}; }
};

// Raised by a writer that meets a connect rate it cannot encode.
struct UndefinedBaudRate {};

}  // namespace zr
