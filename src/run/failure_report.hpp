#pragma once
// The failure report: a blinking red box with one line of explanation, a line
// appended to the error log ERRORS.QVX, and exit code 1.
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "textio/failure.hpp"
#include "caller/run_context.hpp"
#include "services/error_log.hpp"

namespace zr {

// "ERROR # " and the number with its sign position, " in sub ", the section,
// " ." -- or the failure's own message.
std::string failure_message(const Failure& failure, std::string_view section);

// The blanks before the message in the box's middle row, and after it.
struct Centring {
  int before;
  int after;
};
Centring centre_in_box(std::size_t message_length);

// The failure in plain words for the sysop's line on standard error, after
// "zr: ": what failed, the DOS path and the host path it mapped to, the
// operating system's reason, and what to do.
std::string plain_failure(const RunContext& ctx, const Failure& failure);

// "cannot <action> <DOS path> (<host path>): <reason>; <hint>"; the action
// is the failure's own unless given, "open" when it names none.
std::string cannot_line(const Failure& failure, const std::string& dos_path, std::string_view hint,
                        std::string_view action = {});

// The plain words for a connect rate the running writer cannot encode.
std::string undefined_rate(const RunContext& ctx);

// What to do about a failure on a file, from the file's place in the run
// (input path, user folder, output or doorway folder, error log) and the
// reason.
std::string file_hint(const RunContext& ctx, const Failure& failure);

// One line for ERRORS.QVX in the folder QVXERR names (completed as a path),
// as its layout gives it (services/error_log.hpp), and CR LF.
// Returns the failure when the line could not be written.
std::optional<Failure> append_error_log(RunContext& ctx, std::string_view message);

// Box, log line, exit code 1. Returns the sysop's lines for standard error
// ("zr: ..."), which the run writes once the console is done.
std::vector<std::string> report_failure(RunContext& ctx, const Failure& failure);

}  // namespace zr
