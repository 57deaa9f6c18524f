#include "host/pcboard_dat.hpp"

#include "platform/failure.hpp"
#include "textio/lines.hpp"

namespace zr {

std::string read_user_directory(FileSystem& files, const std::string& input_path) {
  std::string bytes;
  try {
    bytes = files.read(input_path + "PCBOARD.DAT");
  } catch (const Failure& e) {
    if (e.error_number() == err::file_not_found) throw Failure::with_message("Cannot Locate BBS System file!");
    throw;
  }
  auto lines = split_lines(bytes);
  if (lines.size() < 29) throw Failure(err::past_end);
  const std::string& line29 = lines[28];
  auto at = line29.find("USERS");
  if (at == std::string::npos) throw Failure(err::invalid_argument);
  return line29.substr(0, at);
}

}  // namespace zr
