#pragma once
// The failure report: a blinking red box with one line of explanation, a line
// appended to the error log ERRORS.QVX, and exit code 1.
#include <string>
#include <string_view>

#include "platform/failure.hpp"
#include "caller/run_context.hpp"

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

// One line for ERRORS.QVX in the folder QVXERR names (completed as a path):
// MM-DD-YYYY, two blanks, HH:MM:SS, two blanks, the message, CR LF.
// Returns false when the line could not be written.
bool append_error_log(RunContext& ctx, std::string_view message);

// Box, log line, exit code 1.
void report_failure(RunContext& ctx, const Failure& failure);

}  // namespace zr
