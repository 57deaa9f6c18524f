#pragma once
// ERRORS.QVX, the error log: one line a failure, the moment of the failure
// and its message. The description below is what the run writes a line by
// and what an explanation reads one back by.
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.hpp"

namespace zr {

inline constexpr const char* kErrorLogName = "ERRORS.QVX";

// A line: the date, two blanks, the time, two blanks, the message. In the
// date and time each letter is a digit of a part of the moment (M month,
// D day, Y year, h hour, m minute, s second), any other character stands
// for itself.
struct ErrorLogLayout {
  std::string_view date;
  std::string_view time;
  std::string_view gap;   // between the date, the time and the message
  std::string_view form;  // the line's form in words
};
inline constexpr ErrorLogLayout kErrorLogLayout{"MM-DD-YYYY", "hh:mm:ss", "  ",
                                                "MM-DD-YYYY, two blanks, HH:MM:SS, two blanks and the failure's message"};

// A line of the log, without its line end.
std::string error_log_line(const DateTime& when, std::string_view message);

// A line read back; none when it does not begin with a date and a time of
// the layout (each part in its range).
struct ErrorLogEntry {
  std::string date;  // as the line holds them
  std::string time;
  std::string message;
};
std::optional<ErrorLogEntry> read_error_log_line(std::string_view line);

// Whether a line begins with digits and separators where the layout has
// them, whatever the parts' ranges.
bool error_log_stamped(std::string_view line);

// The message of a run-time error: "ERROR # ", the number with its sign
// position, " in sub ", the section name, " .".
std::string run_time_error_message(int number, std::string_view section);

// A run-time error's number and section read back from its message; none
// for any other message.
struct RunTimeError {
  long long number;
  std::string section;
};
std::optional<RunTimeError> read_run_time_error(std::string_view message);

}  // namespace zr
