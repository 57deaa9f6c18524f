#pragma once
// The one failure of a run: every file or number operation that cannot be
// completed throws a Failure; the run sequence catches it once and shows the
// failure box. A failure carries either a DOS error number or a message of
// its own ("Unrecognized File Format").
#include <stdexcept>
#include <string>

namespace zr {

// The error numbers a run reports, as DOS programs know them.
namespace err {
inline constexpr int invalid_argument = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int bad_file_handle = 52;
inline constexpr int file_not_found = 53;
inline constexpr int device_io = 57;
inline constexpr int disk_full = 61;
inline constexpr int past_end = 62;
inline constexpr int bad_record_number = 63;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int permission_denied = 70;
inline constexpr int path_access = 75;
inline constexpr int path_not_found = 76;
}  // namespace err

class Failure : public std::runtime_error {
 public:
  // A run-time failure of a file or number operation.
  explicit Failure(int error_number)
      : std::runtime_error("error " + std::to_string(error_number)), error_number_(error_number) {}
  // A failure the converter raises itself, shown with its own message.
  static Failure with_message(std::string message) { return Failure(0, std::move(message)); }

  int error_number() const { return error_number_; }
  // Empty for a run-time failure; the report then builds "ERROR # ..." itself.
  const std::string& message() const { return message_; }

 private:
  Failure(int number, std::string message)
      : std::runtime_error(message), error_number_(number), message_(std::move(message)) {}
  int error_number_ = 0;
  std::string message_;
};

// The DOS error number of an operating-system error (errno) met on a path;
// parent_exists tells a missing file (53) from a missing directory (76).
int dos_error_number(int os_error, bool parent_exists = true);

}  // namespace zr
