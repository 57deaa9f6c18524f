/*
 * Loads the eight ZR.DAT settings into the caller's record, or lets defaults and configured values
 * stand in when the file is absent. Reading, overriding and checking walk kZrDatLines by index, so
 * table entry, text line and configured value must keep the same order. Both readers end in
 * fill_from_zr_dat and differ in whether a missing file is a failure or an answer.
 */
#include "host/zr_dat.hpp"

#include "host/missing_file.hpp"
#include "host/text_input.hpp"

namespace zr {

namespace {

void fill_from_zr_dat(FileSystem& files, const std::string& path, const std::vector<std::string>& lines, bool cut,
                      CallerRecord& caller) {
  // Tested before the first assignment, so a short file leaves the caller's record unchanged.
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
  z.sysop_named = true;
}

}  // namespace

void read_zr_dat(FileSystem& files, const std::string& input_path, CallerRecord& caller) {
  const std::string path = input_path + "ZR.DAT";
  bool cut = false;
  const auto lines = named_when_missing(kMissingZrDat, [&] { return read_text_lines(files, path, 8, &cut); });
  fill_from_zr_dat(files, path, lines, cut, caller);
}

ZrConfig zr_dat_defaults() {
  ZrConfig z;
  z.board_name = "BBS";
  z.sysop_first_name = "SYSOP";
  z.sysop_name = "SYSOP";
  return z;
}

void apply_configured_zr_dat(const RunSettings& settings, CallerRecord& caller, bool with_port) {
  ZrConfig& z = caller.config;
  for (std::size_t k = 0; k < kZrDatLines.size(); ++k) {
    const std::optional<std::string>& value = settings.configured_zr_dat[k];
    const ZrDatLine& line = kZrDatLines[k];
    // An absent value keeps what the caller already has, but a present empty one overwrites it.
    // The port is the one line without a config member, so that test singles it out.
    if (!value || (line.config == nullptr && !with_port)) continue;
    (line.config != nullptr ? z.*line.config : caller.*line.caller) = *value;
  }
  // Indexes 1 and 2 are the first and last name. Joining after the loop lets a configured last
  // name combine with a first name set earlier.
  if (settings.configured_zr_dat[1] || settings.configured_zr_dat[2]) {
    z.sysop_name = joined_sysop_name(z.sysop_first_name, z.sysop_last_name);
    z.sysop_named = true;  // the configuration file names the sysop
  }
}

bool read_zr_dat_or_configured(FileSystem& files, const RunSettings& settings, CallerRecord& caller) {
  if (!settings.configured) {
    read_zr_dat(files, settings.input_path, caller);
    return true;
  }
  if (read_zr_dat_if_present(files, settings.input_path, caller)) return true;
  // The defaults replace the whole configuration, so they must go in before the configured values
  // or they would erase them.
  caller.config = zr_dat_defaults();
  apply_configured_zr_dat(settings, caller, true);
  return false;
}

bool read_zr_dat_if_present(FileSystem& files, const std::string& input_path, CallerRecord& caller) {
  const std::string path = input_path + "ZR.DAT";
  std::vector<std::string> lines;
  bool cut = false;
  try {
    lines = read_text_lines(files, path, 8, &cut);
  } catch (const Failure& f) {
    // Only a missing file counts as absence; other read failures, and a file that is too short,
    // still reach the caller as exceptions.
    if (f.error_number() == err::file_not_found) return false;
    throw;
  }
  fill_from_zr_dat(files, path, lines, cut, caller);
  return true;
}

Remarks zr_dat_remarks(const std::vector<std::string>& lines, IsOutputKind is_output_kind) {
  Remarks remarks;
  if (lines.size() < kZrDatLines.size()) return remarks;
  for (std::size_t k = 0; k < kZrDatLines.size(); ++k) {
    const ZrDatCheck& c = kZrDatLines[k].check;
    // The empty test must precede the check, since the doorway folder's check calls back(), which
    // is undefined on an empty view.
    if (c.sound == nullptr || lines[k].empty() || c.sound(lines[k], is_output_kind)) continue;
    remarks.push_back({c.finding, "line " + std::to_string(k + 1) + " (" + std::string(c.name) + ") " +
                                      visible(lines[k]) + std::string(c.otherwise)});
  }
  return remarks;
}

}  // namespace zr
