/*
 * Turns a Failure into text for two readers: the short message for the console box and the error
 * log, and a plain line for the sysop that adds a cause and a remedy. report_failure draws the
 * box, appends the log line, sets exit code 1 and hands the sysop's lines back to its caller. The
 * wording hangs on ctx.section, which must still name the step or writer that was running when the
 * failure was raised. A failure of the log itself is returned as a value, so it adds a second line
 * and never replaces the first.
 */
#include "run/failure_report.hpp"

#include <cerrno>
#include <optional>

#include "host/pcboard_sys.hpp"
#include "run/steps.hpp"
#include "services/error_log.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"
#include "platform/errors.hpp"

namespace zr {

std::string failure_message(const Failure& f, std::string_view section) {
  if (!f.message().empty()) return f.message();
  return run_time_error_message(f.error_number(), section);
}

// The two counts add up to 78 less the length, so borders and message fill 80 columns however the
// half is rounded. A message of 10 gives p = 35, so 34 blanks before and 34 after. Past 78
// characters a count can go negative, which the caller has to clamp.
Centring centre_in_box(std::size_t length) {
  int l = static_cast<int>(length);
  int p = half_even_div2(80 - l);
  return {p - 1, 80 - l - p - 1};
}

namespace {

// A file's section is its kind's own, none of the run's steps.
bool is_writer_section(std::string_view section) { return !is_step_section(section); }

// Files that hold the node in a field narrower than the three digits -N
// takes: a node from -N beyond it is the cause of the writer's error 5.
struct NodeField {
  std::string_view section;
  const Field& field;  // an unsigned number
  std::string_view holds;
};
// The section text must match ctx.section exactly, or the hint never appears.
const NodeField kNodeFields[] = {
    {"PCBOARD.SYS(14)", pcboard_sys14::node, "the 14.x PCBOARD.SYS holds the node in one byte"},
};

// The hint for a node from -N that the running writer's file cannot hold.
std::optional<std::string> node_hint(const RunContext& ctx, const Failure& f) {
  if (f.error_number() != err::invalid_argument || ctx.settings.node.empty()) return std::nullopt;
  const double node = numeric_value(ctx.settings.node);
  for (const NodeField& n : kNodeFields) {
    // The highest value follows from the field's width in bytes: one byte gives 255, so -N300 gets
    // the hint and -N255 does not.
    const long long highest = (1LL << (8 * n.field.width)) - 1;
    if (n.section == ctx.section && node > static_cast<double>(highest)) {
      return "-N" + ctx.settings.node + " is a node " + std::string(ctx.section) + " cannot hold: " +
             std::string(n.holds) + " (0 to " + std::to_string(highest) + "); give -N a node of " +
             std::to_string(highest) + " or less";
    }
  }
  return std::nullopt;
}

}  // namespace

// The error number is tried first, as it can settle the remedy alone. Other errors fall through to
// the tests on the path and the section, from the most specific to the command line in general.
std::string file_hint(const RunContext& ctx, const Failure& f) {
  const std::string& path = f.dos_path();
  // A failure that names no action, or "open", counts as writing here.
  const bool writing = f.action() != "read";
  switch (f.error_number()) {
    case err::permission_denied:
      return writing ? "let the user zr runs as write there" : "let the user zr runs as read it";
    case err::disk_full: return "free some space on that disk";
    case err::device_io: return "check the disk or device it is on";
    case err::bad_file_name: return "shorten the path or fix its name";
    case err::path_access:
      // Other reasons for a path error leave the switch and are explained by where the file
      // belongs.
      if (f.os_error() == EISDIR || f.os_error() == 0) return "remove or rename what stands in its place";
      break;
    default: break;
  }
  // Tested before the section, because the log can be appended while any step or writer is
  // current.
  if (path.ends_with(kErrorLogName)) return "check QVXERR, the error log's folder";
  const std::string_view reading = run_step(Step::caller).section;
  // The rest of the path must be exactly USERS, so the match needs user_directory to end in its
  // separator.
  if (ctx.section == reading && !ctx.user_directory.empty() && path.starts_with(ctx.user_directory) &&
      path.substr(ctx.user_directory.size()) == "USERS") {
    return "check line 29 of PCBOARD.DAT, which names the folder of USERS";
  }
  if (ctx.section == reading || ctx.section == run_step(Step::variables).section) return "check the input path or QVXIN";
  if (is_writer_section(ctx.section)) {
    // The dispatch turns the request off as it starts on the doorway file.
    if (ctx.settings.doorway_requested == YesNo::no || ctx.settings.door_type == "DOORWAY") {
      return "check line 7 of ZR.DAT, the doorway folder";
    }
    return "check the output path or QVXOUT";
  }
  return "check the paths on the command line";
}

std::string cannot_line(const Failure& f, const std::string& dos_path, std::string_view hint,
                        std::string_view action) {
  if (action.empty()) action = f.action().empty() ? std::string_view("open") : std::string_view(f.action());
  std::string line = "cannot " + std::string(action) + " " + dos_path;
  // The host path is left out when it equals the DOS path, so that no path is shown twice.
  if (!f.host_path().empty() && f.host_path() != dos_path) line += " (" + f.host_path() + ")";
  return line + ": " + failure_reason(f) + "; " + std::string(hint);
}

// The most specific text wins: the raiser's own explanation, then a line about the file, then the
// failure's message. Only a bare error number reaches the lines built from the section below.
std::string plain_failure(const RunContext& ctx, const Failure& f) {
  if (!f.plain().empty()) return f.plain();
  if (!f.dos_path().empty()) return cannot_line(f, f.dos_path(), file_hint(ctx, f));
  // A number the step could not work with, or a message of the converter's
  // own that its raiser did not explain.
  if (!f.message().empty()) return f.message();
  const std::string what = failure_reason(f) + " in " + ctx.section + " (" + failure_message(f, ctx.section) + ")";
  // Asked before the general advice on writers, which would send the sysop to the host's files
  // when -N is the cause.
  if (const auto node = node_hint(ctx, f)) return what + "; " + *node;
  if (is_writer_section(ctx.section)) {
    return what + "; a value of the caller does not fit the file, check the host's files";
  }
  if (ctx.section == run_step(Step::caller).section) return what + "; check the host's files";
  return what;
}

std::string undefined_rate(const RunContext& ctx) {
  return ctx.section + " has no code for the connect rate \"" + ctx.caller.baud_rate +
         "\"; lock a rate it knows on line 5 of ZR.DAT, or choose another door type";
}

// Completing the folder is inside the try as well, so a bad QVXERR path comes back as a failure
// just as a failed append does.
std::optional<Failure> append_error_log(RunContext& ctx, std::string_view message) {
  try {
    std::string folder = ctx.paths.complete(ctx.settings.error_folder);
    ctx.os.files.append(folder + kErrorLogName, TextLines().add(error_log_line(ctx.os.clock.now(), message)).bytes());
    return std::nullopt;
  } catch (const Failure& f) {
    return f;
  }
}

std::vector<std::string> report_failure(RunContext& ctx, const Failure& failure) {
  Console& con = ctx.os.console;
  const std::string message = failure_message(failure, ctx.section);
  const int box = colour::light_red + colour::blink;

  con.color(box);
  con.locate(12, 1);
  con.line_end();
  con.line("\xDA" + std::string(78, '\xC4') + "\xBF");
  con.print("\xB3");
  con.color(colour::yellow);
  con.print("    An Error Has Occured... An Error Has Occured... An Error Has Occured...   ");
  con.color(box);
  con.line("\xB3");
  Centring c = centre_in_box(message.size());
  // Negative counts become zero, so an overlong message pushes the right border out instead of
  // asking for a huge string.
  con.print("\xB3" + std::string(static_cast<std::size_t>(c.before > 0 ? c.before : 0), ' '));
  con.color(colour::yellow);
  con.print(message);
  con.color(box);
  con.line(std::string(static_cast<std::size_t>(c.after > 0 ? c.after : 0), ' ') + "\xB3");
  con.line("\xC0" + std::string(78, '\xC4') + "\xD9");
  con.line_end();

  std::vector<std::string> lines{"zr: " + plain_failure(ctx, failure)};
  // The box is already on the screen by now, so a log that cannot be written costs only the log
  // line.
  if (const auto log = append_error_log(ctx, message)) {
    con.line("The failure could not be written to the error log ERRORS.QVX.");
    lines.push_back("zr: " + plain_failure(ctx, *log));
  }
  ctx.settings.exit_code = 1;
  return lines;
}

}  // namespace zr
