/*
 * Splits raw fuzz input into parts, keeps one sample caller as the yardstick, and aborts the
 * process on the first broken promise. Three function-local statics feed one another: the sample
 * files give the sample caller, and that caller gives the shape of each writer's output, each
 * built once on first use. Single writers are compared with those shapes, while a finished whole
 * run is judged from its screen text, its list of file changes and its serial calls. Every failed
 * check ends in the same abort, so no check returns a result to its caller.
 */
#include "support.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "writer/writer.hpp"
#include "doortypes/catalogue.hpp"
#include "host/pcboard_dat.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "host/zr_dat.hpp"
#include "platform/environment.hpp"
#include "textio/failure.hpp"
#include "support/memory_run.hpp"

namespace zr::fuzz {

// Yields at least one part, even for empty input, because the rest after the last separator is
// always added. Neighbouring separators give an empty part: "a<<ZR>><<ZR>>b" becomes "a", "" and
// "b".
std::vector<std::string> split_parts(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  for (;;) {
    auto at = rest.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(rest);
  return parts;
}

void broken(const std::string& what) {
  std::fprintf(stderr, "\n*** broken: %s\n", what.c_str());
  // Abort need not flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

void check_failure(int number, const std::string& message, const std::string& where) {
  static const int kKnown[] = {5, 6, 7, 52, 53, 54, 55, 57, 61, 62, 63, 64, 67, 68, 70, 71, 72, 75, 76};
  if (!message.empty()) return;
  for (int known : kKnown) {
    if (number == known) return;
  }
  broken(where + ": a failure with the unknown error number " + std::to_string(number));
}

test::MemoryFiles sample_files() {
  // The folder is loaded only once per process; callers get the result by value, so the static
  // itself stays as loaded.
  static const test::MemoryFiles sample = [] {
    test::MemoryFiles files;
    files.load_tree(test::sample_bbs_folder(), "C:\\");
    files.add_folder("D:\\OUT");
    files.add_folder("D:\\ERR");
    return files;
  }();
  return sample;
}

const CallerRecord& sample_caller() {
  static const CallerRecord caller = [] {
    // The order matters: defaults first, then the readers, each handed the record so far. The
    // connection is derived last because it needs the connect rate, port and locked rate, and the
    // sysop test needs the full name and the configured sysop name.
    test::MemoryFiles files = sample_files();
    CallerRecord c = default_caller(test::kRunMoment);
    read_zr_dat(files, "C:\\PCB\\", c);
    c = read_pcboard_sys(files, "C:\\PCB\\", c);
    c = read_users(files, read_user_directory(files, "C:\\PCB\\"), c);
    derive_connection(c);
    detect_sysop(c);
    return c;
  }();
  return caller;
}

std::size_t separators(std::string_view bytes) {
  std::size_t n = 0;
  // Counts bytes, not lines, so one CR LF adds 2: "a\r\nb\r\n" gives 4.
  for (char c : bytes) n += (c == '\r' || c == '\n' || c == '\x1a') ? 1 : 0;
  return n;
}

namespace {

// The outline of one output, kept instead of its bytes. With built left false the writer refused
// the sample caller, and there is nothing to compare with.
struct Shape {
  bool built = false;
  Output::Mode mode = Output::Mode::replace;
  bool text = false;  // ends in CR LF
  std::size_t separators = 0;
  std::size_t size = 0;
};

const std::string kOut = "D:\\OUT\\";

// True when the writer produced its file. A Failure with a known number or a message, or an
// undefined rate, gives false and leaves out untouched; any other exception passes through to the
// fuzz target.
bool build(const FileKind& w, const CallerRecord& caller, const RunSettings& settings, Output& out) {
  CallerRecord copy = caller;
  WriterInput in{copy, settings, kOut, test::kRunMoment};
  try {
    out = build_file(w, in);
    return true;
  } catch (const Failure& f) {
    check_failure(f.error_number(), f.message(), std::string(w.kind));
  } catch (const UndefinedBaudRate&) {
  }
  return false;
}

Shape shape_of(const Output& out) {
  Shape s;
  s.built = true;
  s.mode = out.mode;
  // The size is tested first, since size minus 2 would wrap around on an output shorter than two
  // bytes.
  s.text = out.bytes.size() >= 2 && out.bytes.compare(out.bytes.size() - 2, 2, "\r\n") == 0;
  s.separators = separators(out.bytes);
  s.size = out.bytes.size();
  return s;
}

// Each writer's output for the sample caller.
const std::map<std::string_view, Shape>& sample_shapes() {
  static const std::map<std::string_view, Shape> shapes = [] {
    std::map<std::string_view, Shape> m;
    RunSettings settings;
    for (const FileKind& w : output_kinds()) {
      Output out;
      // A refusal is stored too, as an empty shape, so the later lookup with at() finds an entry
      // for the kind.
      m[w.kind] = build(w, sample_caller(), settings, out) ? shape_of(out) : Shape{};
    }
    return m;
  }();
  return shapes;
}

}  // namespace

void build_every_writer(const CallerRecord& caller, const RunSettings& settings) {
  const auto& shapes = sample_shapes();
  for (const FileKind& w : output_kinds()) {
    Output out;
    if (!build(w, caller, settings, out)) continue;
    const Shape& sample = shapes.at(w.kind);
    if (!sample.built) continue;
    const std::string kind(w.kind);
    check(out.mode == sample.mode, kind + ": written in another mode than for the sample caller");
    // Replaced text files may change in length with the caller's values but not in line structure:
    // a name carrying its own CR LF would raise the count by 2 and be caught here.
    if (out.mode == Output::Mode::replace && sample.text) {
      check(separators(out.bytes) == sample.separators,
            kind + ": " + std::to_string(separators(out.bytes)) + " line-end bytes, the sample caller gives " +
                std::to_string(sample.separators));
      check(out.bytes.size() >= 2 && out.bytes.compare(out.bytes.size() - 2, 2, "\r\n") == 0,
            kind + ": the text does not end in CR LF");
    } else {
      // Other output, appended or not ending in CR LF in the sample, must match the sample's
      // length exactly, so an overlong value may not widen a record.
      check(out.bytes.size() == sample.size, kind + ": a record of " + std::to_string(out.bytes.size()) +
                                                 " bytes, the sample caller gives " + std::to_string(sample.size));
    }
  }
}

void check_run_ends_well(const test::MemoryRun& run, const std::map<std::string, std::string>& before,
                         const std::string& label) {
  const std::string& screen = run.screen;
  auto shows = [&](std::string_view text) { return screen.find(text) != std::string::npos; };
  // These texts are searched for byte for byte, so they must follow what the program prints,
  // spelling included.
  const bool usage = shows(" No command line parameters where entered!");
  const bool box = shows("An Error Has Occured...");
  const bool undefined_rate = shows("Undefined Baud Rate\n");
  const bool closing = shows("-*-");

  check(run.exit_code == 0 || run.exit_code == 1, label + ": exit code " + std::to_string(run.exit_code));
  check(closing || undefined_rate, label + ": the run ended without its closing");
  if (run.exit_code == 1) check(usage || box || undefined_rate, label + ": exit code 1 without a report");
  // An undefined rate is not tested here, so such a run may end with either code.
  if (run.exit_code == 0) check(!box && !usage, label + ": a report, then exit code 0");

  // The error log: one whole line per failure, nothing after a good run.
  int appends = 0;
  for (const auto& change : run.files.changes()) {
    // The 11 characters include the backslash, so only a file with exactly this name matches, in
    // whatever folder.
    const bool log = change.key.size() >= 11 && change.key.compare(change.key.size() - 11, 11, "\\ERRORS.QVX") == 0;
    if (!log) continue;
    check(change.op == test::MemoryFiles::Op::append, label + ": the error log was replaced");
    ++appends;
    // A log that did not exist before the run counts as empty, so its whole content is the new
    // line.
    auto old = before.find(change.key);
    const std::string was = old == before.end() ? std::string() : old->second;
    // This is the content after the whole run, not after this one change. Two appends to the same
    // log would therefore leave a CR LF inside the new text and fail the one-line check.
    const std::string now = *run.files.contents(change.key);
    check(now.size() > was.size() && now.compare(0, was.size(), was) == 0, label + ": the error log lost bytes");
    const std::string line = now.substr(was.size());
    // The shortest line is 24 bytes: 10 for the date, 2 blanks, 8 for the time, 2 blanks and CR
    // LF. Testing this first also keeps the fixed positions read below within the line.
    check(line.size() >= 24 && line.compare(line.size() - 2, 2, "\r\n") == 0 &&
              separators(line.substr(0, line.size() - 2)) == 0,
          label + ": the error log line is not one whole line");
    // Only the marks between the fields are tested, at positions 2, 5 and 14, and the blanks at 10
    // and 20; the digits are not.
    check(line[2] == '-' && line[5] == '-' && line.compare(10, 2, "  ") == 0 && line[14] == ':' &&
              line.compare(20, 2, "  ") == 0,
          label + ": the error log line does not start with its date and time");
  }
  if (box) {
    // Appends are counted over all folders, so one line in each of two logs fails as well.
    check(appends == 1 || (appends == 0 && shows("could not be written")),
          label + ": a failure with " + std::to_string(appends) + " error log lines");
  } else if (!undefined_rate) {
    // Covers good runs and the usage screen alike. After an undefined rate without a box the
    // number of log lines is left open.
    check(appends == 0, label + ": an error log line without a failure");
  }

  // The serial port: given back, and used only while open.
  bool open = false;
  // Replays the recorded calls in order with a single flag; a call that is neither open nor send
  // is taken as a close.
  for (const auto& call : run.serial.calls) {
    using Call = test::FakeSerialPort::Call;
    if (call.kind == Call::open) {
      check(!open, label + ": the serial port opened twice");
      open = true;
    } else if (call.kind == Call::send) {
      check(open, label + ": a send with the serial port closed");
    } else {
      check(open, label + ": the serial port closed twice");
      open = false;
    }
  }
  check(!open, label + ": the serial port was not given back");
}

}  // namespace zr::fuzz
