// Whole runs over files in memory, a fake clock and a fake serial port, for
// every door type of the table, then for each kind of drop file read in.
// The input is seven parts:
//   1 options for the command line (-A, -D, -N, -T; anything else is dropped)
//   2 ZR.DAT   3 PCBOARD.SYS   4 PCBOARD.DAT   5 USERS (in C:\PCB\MAIN)
//   6 the clock and the line: year, month, day, hour, minute, second, a
//     carrier byte, a clock step, the door type of the drop-file runs, and
//     what stands at one host file's name: byte 10 from 1 to 4 makes host
//     file 1 to 4 a pipe (the run fails having written nothing but its log
//     line; at ZR.DAT, the first file read, with 75 in READ-DAT), from 5 to
//     8 puts more than the read limit of bytes after host file 1 to 4 (the
//     run still ends well, having read no further than the limit)
//   7 a drop file, read as each kind (DOOR.SYS, DOOR32.SYS, ...)
// A part that is not there is a file that is not there. The host is C:\PCB,
// the output folder D:\OUT\, the error log D:\ERR\.
#include <map>
#include <set>
#include <vector>

#include "doortypes/door_types.hpp"
#include "doortypes/catalogue.hpp"
#include "textio/failure.hpp"
#include "support.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"

using namespace zr;

namespace {

const std::string kOut = "D:\\OUT";
const std::string kLog = "D:\\ERR\\ERRORS.QVX";
const std::string kActivity = "C:\\PCB\\ACTIVITY.QVX";

void environment(test::MemoryRun& run) {
  run.env.set("QVXIN", "C:\\PCB");
  run.env.set("QVXOUT", "D:\\OUT\\");
  run.env.set("QVXERR", "D:\\ERR\\");
}

// A door's files are told apart by name; DORINFOx.DEF by its pattern.
std::string file_pattern(const std::string& key) {
  std::string name = key.substr(key.rfind('\\') + 1);
  if (name.rfind("DORINFO", 0) == 0 && name.size() >= 11 && name.compare(name.size() - 4, 4, ".DEF") == 0) {
    return "DORINFO?.DEF";
  }
  return name;
}

// For each door type: the line-end bytes of each text file it writes into
// the output folder for the sample BBS.
using Shapes = std::map<std::string, std::size_t>;
const std::map<std::string, Shapes>& sample_runs() {
  static const std::map<std::string, Shapes> shapes = [] {
    std::map<std::string, Shapes> m;
    for (std::string_view door_type : door_type_keywords()) {
      test::MemoryRun run;
      run.files = fuzz::sample_files();
      environment(run);
      run.run(std::string(door_type));
      Shapes& s = m[std::string(door_type)];
      for (const auto& change : run.files.changes()) {
        if (change.op != test::MemoryFiles::Op::write || change.in_place) continue;
        if (run.files.folder_of(change.key) != kOut) continue;
        const std::string bytes = *run.files.contents(change.key);
        if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) {
          s[file_pattern(change.key)] = fuzz::separators(bytes);
        }
      }
    }
    return m;
  }();
  return shapes;
}

// Only the four options, their values without blanks or NULs. A node with
// separators of folders in it is the run's to refuse ("Invalid Node Number").
std::string options_from(const std::string& text) {
  std::string out;
  std::size_t pos = 0;
  int count = 0;
  while (pos < text.size() && count < 8) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    std::string head = upper_ascii(word.substr(0, 2));
    if (head != "-A" && head != "-D" && head != "-N" && head != "-T") continue;
    std::string clean;
    for (char c : word) {
      if (c == '\0' || c == '\t') continue;
      clean += c;
    }
    out += " " + clean;
    ++count;
  }
  return out;
}

DateTime clock_from(const std::string& b) {
  auto at = [&](std::size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; };
  DateTime t;
  t.year = 1980 + static_cast<int>(at(0));
  t.month = 1 + static_cast<int>(at(1) % 12);
  t.day = 1 + static_cast<int>(at(2) % 28);
  t.hour = static_cast<int>(at(3) % 24);
  t.minute = static_cast<int>(at(4) % 60);
  t.second = static_cast<int>(at(5) % 60);
  return t;
}

// The folder the doorway file goes into, as the run will name it.
std::string doorway_folder(const test::MemoryFiles& files, const std::vector<std::string>& parts) {
  if (parts.size() < 2) return {};
  auto lines = split_lines(parts[1]);
  if (lines.size() < 8) return {};
  try {
    return files.folder_of(upper_ascii(lines[6]) + "X");
  } catch (const Failure&) {
    return {};
  }
}

// Whether a folder can be made there: no part of its path is a file.
bool no_file_on_the_way(const test::MemoryFiles& files, const std::string& folder) {
  for (std::size_t pos = 0; pos != std::string::npos;) {
    pos = folder.find('\\', pos + 1);
    if (files.files().count(folder.substr(0, pos)) != 0) return false;
  }
  return true;
}

// One run of `tail` over the files `run` holds, with the clock and the line
// of part 6 and the doorway folder ZR.DAT names; then the promises every
// run keeps, and files changed only in the output folders and the two logs.
// Gives the doorway folder.
std::string checked_run(test::MemoryRun& run, const std::vector<std::string>& parts, const std::string& extras,
                        const std::string& tail) {
  environment(run);
  run.clock = test::FakeClock(clock_from(extras), extras.size() > 7 ? extras[7] % 4 : 0);
  run.serial.carrier = extras.size() <= 6 || (extras[6] & 1) == 0;
  const std::string doorway = doorway_folder(run.files, parts);
  if (!doorway.empty() && no_file_on_the_way(run.files, doorway)) run.files.add_folder(doorway);

  const auto before = run.files.files();
  // zr --check first: it writes nothing, and on a clock that does not move
  // it says what the run then does.
  const test::FakeClock clock = run.clock;
  const std::size_t changes = run.files.changes().size();
  const int check_code = run.command(test::check_args(tail));
  fuzz::check(run.files.files() == before && run.files.changes().size() == changes, tail + ": --check wrote");
  run.clock = clock;
  run.run(tail);
  fuzz::check_run_ends_well(run, before, tail);
  if (extras.size() <= 7 || extras[7] % 4 == 0) {
    fuzz::check(check_code == run.exit_code, tail + ": --check gave " + std::to_string(check_code) + ", the run " +
                                                 std::to_string(run.exit_code));
  }
  for (const auto& change : run.files.changes()) {
    const std::string folder = run.files.folder_of(change.key);
    fuzz::check(folder == kOut || (!doorway.empty() && folder == doorway) || change.key == kLog ||
                    change.key == kActivity,
                tail + ": wrote " + change.key);
  }
  for (const auto& [key, bytes] : before) {
    const std::string folder = run.files.folder_of(key);
    if (folder == kOut || folder == doorway || key == kLog || key == kActivity) continue;
    fuzz::check(run.files.contents(key) == bytes, tail + ": changed " + key);
  }
  return doorway;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = fuzz::split_parts(data, size);
  const std::string options = options_from(parts[0]);
  const char* const host_files[] = {"C:\\PCB\\ZR.DAT", "C:\\PCB\\PCBOARD.SYS", "C:\\PCB\\PCBOARD.DAT",
                                    "C:\\PCB\\MAIN\\USERS"};
  const std::string extras = parts.size() > 5 ? parts[5] : std::string();

  for (std::string_view keyword : door_type_keywords()) {
    const std::string door_type(keyword);
    test::MemoryRun run;
    run.files = fuzz::sample_files();
    for (const char* f : host_files) run.files.remove(f);
    for (std::size_t i = 1; i < parts.size() && i <= 4; ++i) run.files.put(host_files[i - 1], parts[i]);
    const int shape = extras.size() > 9 ? static_cast<unsigned char>(extras[9]) % 16 : 0;
    if (shape >= 1 && shape <= 4) run.files.put_special(host_files[shape - 1]);
    if (shape >= 5 && shape <= 8) {
      const std::string host = host_files[shape - 5];
      const std::string bytes = run.files.contents(host).value_or(std::string());
      run.files.put(host, bytes + std::string(FileSystem::kReadLimit + 1, bytes.empty() ? 'x' : bytes.back()));
    }
    const std::string label = door_type + options;
    const std::string doorway = checked_run(run, parts, extras, label);
    if (shape >= 1 && shape <= 4) {
      // No run gets past a pipe at a host file; the first one read fails with 75.
      fuzz::check(run.exit_code == 1, label + ": a pipe at " + std::string(host_files[shape - 1]) + " and exit 0");
      fuzz::check(shape != 1 || run.screen.find("Invalid Node Number") != std::string::npos ||
                      run.screen.find("ERROR #  75 in sub READ-DAT .") != std::string::npos,
                  label + ": a pipe at ZR.DAT did not fail at once with 75");
      for (const auto& change : run.files.changes()) {
        fuzz::check(change.key == kLog, label + ": a pipe at a host file, and still wrote " + change.key);
      }
    }

    // Each text file in the output folder keeps its line structure.
    if (doorway == kOut) continue;  // a doorway file of another kind may share a name
    const auto& shapes = sample_runs().at(door_type);
    std::set<std::string> seen;
    for (const auto& change : run.files.changes()) {
      if (change.op != test::MemoryFiles::Op::write || change.in_place) continue;
      if (run.files.folder_of(change.key) != kOut || !seen.insert(change.key).second) continue;
      auto shape = shapes.find(file_pattern(change.key));
      if (shape == shapes.end()) continue;
      const std::size_t got = fuzz::separators(*run.files.contents(change.key));
      fuzz::check(got == shape->second, label + ": " + change.key + " has " + std::to_string(got) +
                                            " line-end bytes, the sample gives " + std::to_string(shape->second));
    }
  }

  // The drop file as each kind, with ZR.DAT beside it when there is one; the
  // host's files are there too and stay untouched, as does the drop file.
  const auto keywords = door_type_keywords();
  const std::string door_type(keywords[extras.size() > 8 ? static_cast<unsigned char>(extras[8]) % keywords.size() : 0]);
  for (const FileKind* row : input_kinds()) {
    const InputKind kind = input_of(*row);
    if (kind.format == nullptr) continue;
    const std::string name(kind.fallback.empty() ? kind.file : kind.fallback);
    const std::string drop = "C:\\PCB\\" + name;
    test::MemoryRun run;
    run.files = fuzz::sample_files();
    run.files.remove(host_files[0]);
    if (parts.size() > 1) run.files.put(host_files[0], parts[1]);
    if (parts.size() > 6) run.files.put(drop, parts[6]);
    checked_run(run, parts, extras, door_type + " -F" + kind.kind + options);
  }
  return 0;
}
