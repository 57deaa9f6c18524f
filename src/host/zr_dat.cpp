#include "host/zr_dat.hpp"

#include "host/missing_file.hpp"
#include "host/text_input.hpp"

namespace zr {

namespace {

void fill_from_zr_dat(FileSystem& files, const std::string& path, const std::vector<std::string>& lines,
                      CallerRecord& caller) {
  if (lines.size() < 8) {
    throw Failure(err::past_end)
        .on_file("read", path)
        .explained("ZR.DAT has " + std::to_string(lines.size()) + (lines.size() == 1 ? " line" : " lines") +
                   "; it needs 8: " + files.both_paths(path));
  }

  ZrConfig& z = caller.config;
  z.board_name = lines[0];        // 1 board name
  z.sysop_first_name = lines[1];  // 2 sysop's first name
  z.sysop_last_name = lines[2];   // 3 sysop's last name
  caller.comm_port = lines[3];    // 4 serial port, until PCBOARD.SYS gives its digit
  z.locked_baud = lines[4];       // 5 locked connect rate, empty for none
  z.handshake = lines[5];         // 6 handshake letter for PCBOARD.DAT
  z.doorway_path = lines[6];      // 7 doorway folder
  z.doorway_kind = lines[7];      // 8 doorway output kind
  z.sysop_name = z.sysop_first_name + " " + z.sysop_last_name;
}

}  // namespace

void read_zr_dat(FileSystem& files, const std::string& input_path, CallerRecord& caller) {
  const std::string path = input_path + "ZR.DAT";
  fill_from_zr_dat(files, path, named_when_missing(kMissingZrDat, [&] { return read_text_lines(files, path, 8); }),
                   caller);
}

bool read_zr_dat_if_present(FileSystem& files, const std::string& input_path, CallerRecord& caller) {
  const std::string path = input_path + "ZR.DAT";
  std::vector<std::string> lines;
  try {
    lines = read_text_lines(files, path, 8);
  } catch (const Failure& f) {
    if (f.error_number() == err::file_not_found) return false;
    throw;
  }
  fill_from_zr_dat(files, path, lines, caller);
  return true;
}

}  // namespace zr
