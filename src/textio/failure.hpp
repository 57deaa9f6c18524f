#pragma once
// The one failure of a run: every file or number operation that cannot be
// completed throws a Failure; the run sequence catches it once and shows the
// failure box. A failure carries either a DOS error number or a message of
// its own ("Unrecognized File Format"). For the sysop's line on standard
// error it may also carry what was being done, the file's DOS path text and
// the host path it mapped to, the operating system's error, and the failure
// in plain words when the code that raised it knows them.
#include <stdexcept>
#include <string>
#include <string_view>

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

  // The file the failure met: its DOS path text, the host path it maps to
  // (empty when it maps to none), and what was being done ("open", "write").
  // The first path given stays: an outer layer never hides the inner one.
  Failure& on_file(std::string_view action, std::string_view dos_path, std::string_view host_path = {}) {
    if (action_.empty()) action_ = action;
    if (dos_path_.empty()) dos_path_ = dos_path;
    if (host_path_.empty()) host_path_ = host_path;
    return *this;
  }
  // The operating system's own error (errno), 0 when there is none.
  Failure& os_error(int os_error) {
    os_error_ = os_error;
    return *this;
  }
  // The failure in plain words, with what to do about it, for the sysop's
  // line ("ZR.DAT has 7 lines; it needs 8").
  Failure& explained(std::string plain) {
    if (plain_.empty()) plain_ = std::move(plain);
    return *this;
  }
  // Plain words in place of those given before.
  Failure& reworded(std::string plain) {
    plain_ = std::move(plain);
    return *this;
  }
  // The same details on a failure raised in this one's place (a missing
  // file named by its own message).
  Failure& details_of(const Failure& other) {
    on_file(other.action_, other.dos_path_, other.host_path_);
    if (os_error_ == 0) os_error_ = other.os_error_;
    return explained(other.plain_);
  }

  const std::string& action() const { return action_; }
  const std::string& dos_path() const { return dos_path_; }
  const std::string& host_path() const { return host_path_; }
  int os_error() const { return os_error_; }
  const std::string& plain() const { return plain_; }

 private:
  Failure(int number, std::string message)
      : std::runtime_error(message), error_number_(number), message_(std::move(message)) {}
  int error_number_ = 0;
  std::string message_;
  std::string action_;
  std::string dos_path_;
  std::string host_path_;
  int os_error_ = 0;
  std::string plain_;
};

}  // namespace zr
