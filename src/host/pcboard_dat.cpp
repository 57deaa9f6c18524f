#include "host/pcboard_dat.hpp"

#include "host/missing_file.hpp"
#include "textio/lines.hpp"

namespace zr {

std::string read_user_directory(FileSystem& files, const std::string& input_path) {
  auto lines = split_lines(
      named_when_missing(kMissingSystemFile, [&] { return files.read(input_path + "PCBOARD.DAT"); }));
  if (lines.size() < 29) throw Failure(err::past_end);
  const std::string& line29 = lines[28];
  auto at = line29.find("USERS");
  if (at == std::string::npos) throw Failure(err::invalid_argument);
  return line29.substr(0, at);
}

}  // namespace zr
