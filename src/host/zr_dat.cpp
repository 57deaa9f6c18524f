#include "host/zr_dat.hpp"

#include "host/missing_file.hpp"
#include "host/text_input.hpp"

namespace zr {

namespace {

void fill_from_zr_dat(FileSystem& files, const std::string& path, const std::vector<std::string>& lines, bool cut,
                      CallerRecord& caller) {
  if (lines.size() < 8) {
    throw Failure(err::past_end)
        .on_file("read", path)
        .explained(lines_held("ZR.DAT", lines.size(), cut) + "; it needs 8: " + files.both_paths(path));
  }

  ZrConfig& z = caller.config;
  for (std::size_t k = 0; k < kZrDatLines.size(); ++k) {
    const ZrDatLine& line = kZrDatLines[k];
    (line.config != nullptr ? z.*line.config : caller.*line.caller) = lines[k];
  }
  z.sysop_name = z.sysop_first_name + " " + z.sysop_last_name;
}

}  // namespace

void read_zr_dat(FileSystem& files, const std::string& input_path, CallerRecord& caller) {
  const std::string path = input_path + "ZR.DAT";
  bool cut = false;
  const auto lines = named_when_missing(kMissingZrDat, [&] { return read_text_lines(files, path, 8, &cut); });
  fill_from_zr_dat(files, path, lines, cut, caller);
}

bool read_zr_dat_if_present(FileSystem& files, const std::string& input_path, CallerRecord& caller) {
  const std::string path = input_path + "ZR.DAT";
  std::vector<std::string> lines;
  bool cut = false;
  try {
    lines = read_text_lines(files, path, 8, &cut);
  } catch (const Failure& f) {
    if (f.error_number() == err::file_not_found) return false;
    throw;
  }
  fill_from_zr_dat(files, path, lines, cut, caller);
  return true;
}

}  // namespace zr
