#include "host/pcboard_dat.hpp"

#include "host/missing_file.hpp"
#include "host/text_input.hpp"
#include "platform/errors.hpp"

namespace zr {

std::string read_user_directory(FileSystem& files, const std::string& input_path) {
  // No separator is added, so a folder must end in its backslash.
  const std::string path = input_path + "PCBOARD.DAT";
  bool cut = false;
  auto lines = named_when_missing(kMissingSystemFile, [&] { return read_text_lines(files, path, 29, &cut); });
  // Guards `lines[28]` below.
  if (lines.size() < 29) {
    throw Failure(err::past_end)
        .on_file("read", path)
        .explained(lines_held("PCBOARD.DAT", lines.size(), cut) + "; it needs 29, line 29 naming the user file: " +
                   files.both_paths(path));
  }
  const std::string& line29 = lines[28];
  auto at = line29.find("USERS");
  if (at == std::string::npos) {
    throw Failure(err::invalid_argument)
        .on_file("read", path)
        .explained("line 29 of PCBOARD.DAT, \"" + line29 + "\", names no file USERS (in capitals): " +
                   files.both_paths(path));
  }
  // "C:\PCB\USERS" gives "C:\PCB\"; a bare "USERS" gives an empty string.
  return line29.substr(0, at);
}

bool explain_user_directory(FileSystem& files, const std::string& folder, Remarks& remarks) {
  try {
    remarks.push_back({false, "line 29 names the user file: zr reads " + read_user_directory(files, folder) + "USERS"});
    return true;
  } catch (const Failure& f) {
    remarks.push_back({true, f.plain().empty() ? failure_reason(f) : f.plain()});
    return false;
  }
}

}  // namespace zr
