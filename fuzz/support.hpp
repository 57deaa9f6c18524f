#pragma once
// What the fuzz targets share: the input cut into parts, the sample caller,
// every writer of the table built from a caller, and the one way to report a
// broken promise (abort, which libFuzzer records as a finding).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"
#include "support/memory_files.hpp"
#include "support/memory_run.hpp"

namespace zr::fuzz {

// Inputs made of several parts (a command line, then files) separate them
// with this text; a part that is not there is a file that is not there.
inline constexpr std::string_view kSeparator = "<<ZR>>";
std::vector<std::string> split_parts(const std::uint8_t* data, std::size_t size);

// Prints what was broken and aborts.
[[noreturn]] void broken(const std::string& what);
inline void check(bool promise, const std::string& what) {
  if (!promise) broken(what);
}

// A failure must carry a number the failure report knows, or its own message.
void check_failure(int error_number, const std::string& message, const std::string& where);

// The sample BBS as drive C, with D:\, D:\OUT and D:\ERR.
test::MemoryFiles sample_files();

// The caller of the sample BBS, as the readers and the derivation give it.
const CallerRecord& sample_caller();

// Every writer of the table built from the caller (each from a fresh copy).
// A writer may refuse (a Failure, an undefined connect rate) and nothing
// else; a text file keeps the line ends it has for the sample caller.
void build_every_writer(const CallerRecord& caller, const RunSettings& settings);

// The promises every whole run keeps, whatever it was given: it ends with
// exit code 0 or 1 and the closing (or the stop on an undefined connect
// rate); exit code 1 comes with the usage screen or the failure box; the box
// comes with one whole line appended to an error log (or the note that it
// could not be written); a run that succeeds logs nothing; a serial port
// that was opened is closed, and nothing is sent while it is not open.
// `before` is every file as it was before the run.
void check_run_ends_well(const test::MemoryRun& run, const std::map<std::string, std::string>& before,
                         const std::string& label);

// How many bytes of a file are CR, LF or Ctrl-Z: the file's line structure.
std::size_t separators(std::string_view bytes);

}  // namespace zr::fuzz
