/*
 * Goes through the steps of a real run with the same settings and host files, but only checks the
 * writes, and prints one line per finding. The run's own functions work on a substitute platform:
 * its files turn a write into a check and a remembered path, its screen is quiet and its serial
 * port goes nowhere. One RunContext is filled step by step, so later checks build on what earlier
 * ones read, and the order matters. A bad command line or configuration ends the checks early;
 * after other failures they go on, and what depends on a missing result is listed as not checked.
 * The count of failures decides the closing line and the return value.
 */
#include "run/check.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "caller/run_context.hpp"
#include "doortypes/dispatch.hpp"
#include "doortypes/door_types.hpp"
#include "doortypes/catalogue.hpp"
#include "host/pcboard_dat.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "host/zr_dat.hpp"
#include "dropfiles/dorinfo_def.hpp"
#include "platform/dos_path.hpp"
#include "run/command_line.hpp"
#include "run/explain.hpp"
#include "run/failure_report.hpp"
#include "run/launch.hpp"
#include "run/steps.hpp"
#include "run/sysop_text.hpp"
#include "services/activity_log.hpp"
#include "services/call_services.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// The files of the real platform as the run would use them, except that
// nothing is written: each write is checked as far as it can be without
// writing, and remembered.
class DryFiles final : public FilesOver {
 public:
  explicit DryFiles(FileSystem& real) : FilesOver(real) {}

  void write(const std::string& p, std::string_view) override { checked(p, WriteKind::replace); }
  void write_at(const std::string& p, std::uint64_t, std::string_view) override { checked(p, WriteKind::update); }
  void append(const std::string& p, std::string_view) override { checked(p, WriteKind::append); }
  // A change of case is neither checked nor remembered, so it adds no line to the list of written
  // files.
  void rename_to_case(const std::string&, WriteKind) override {}
  void write_at_length(const std::string& p, std::string_view, const OffsetForLength&) override {
    checked(p, WriteKind::update);
  }

  // The files the run would have written, in order, since the last forget().
  const std::vector<std::string>& written() const { return written_; }
  // Lets run_check() drop paths it has already reported, so that the next listing holds only what
  // came after.
  void forget() { written_.clear(); }

 private:
  // The check comes first: when it throws, the path is not remembered, so written() holds only
  // writes that passed.
  void checked(const std::string& p, WriteKind kind) {
    real_.check_write(p, kind);
    written_.push_back(p);
  }
  std::vector<std::string> written_;
};

// The checklist: one line per check. A note tells something the sysop may
// want to know that does not stop the run.
class Checklist {
 public:
  explicit Checklist(Console& out) : out_(out) {}

  void ok(std::string_view what, const std::string& detail) { line("ok    ", what, detail); }
  void note(std::string_view what, const std::string& detail) { line("note  ", what, detail); }
  // Only this kind of line raises the count that makes the check as a whole fail; notes and
  // skipped checks leave it alone.
  void fail(std::string_view what, const std::string& fix) {
    ++failed_;
    line("FAIL  ", what, fix);
  }
  void skip(std::string_view what, const std::string& why) { line("--    ", what, "not checked: " + why); }
  int failed() const { return failed_; }

 private:
  // The marks are all padded to six characters, so the names of the checks line up.
  void line(std::string_view mark, std::string_view what, const std::string& text) {
    out_.line(std::string(mark) + std::string(what) + ": " + text);
  }
  Console& out_;
  int failed_ = 0;
};

// A path as the checklist names it; the empty path is the current folder.
std::string shown_or_current(const std::string& path) { return path.empty() ? "(the current folder)" : path; }

// A folder and the host folder it maps to.
std::string both(FileSystem& files, const std::string& folder) {
  // The empty path has no DOS form to show, so the host's name for "." stands in for it.
  if (!folder.empty()) return files.both_paths(folder);
  return "the current folder (" + files.host_path(".") + ")";
}

}  // namespace

// Returns 0 when no check failed, otherwise 1. `config` comes in already read, with any failure to
// read it kept inside; `door` is null when there is no door program to check.
int run_check(Platform& os, Console& out, const std::string& tail, const Configuration& config,
              const DoorCommand* door) {
  DryFiles files(os.files);
  // The checks draw no screen: a quiet console, as QVXQUIET makes one.
  ConsoleMode silent;
  silent.quiet = true;
  TextConsole screen(silent, [](std::string_view) {});
  NullSerialPort no_port;
  // The clock and the environment are the real ones, so times and variables come out as in a run;
  // the screen, files and port are the substitutes.
  Platform dry{screen, os.clock, os.env, files, no_port};
  RunContext ctx{dry, default_caller(os.clock.now())};
  read_environment(os.env, ctx.settings);
  // A reference into the context: assigning to `caller` below changes what the functions that take
  // `ctx` see.
  CallerRecord& caller = ctx.caller;
  Checklist list(out);

  // Runs one check; a failure is listed with its fix, in the words of the
  // sysop's line of a real run. Returns whether it passed.
  auto step = [&](std::string_view what, const std::function<std::string()>& check) {
    try {
      // The check runs before ok() is entered, so one that throws prints no "ok" line, only the
      // failure. Exceptions other than the two kinds caught here pass through to the caller of
      // run_check().
      list.ok(what, check());
      return true;
    } catch (const Failure& f) {
      list.fail(what, plain_failure(ctx, f));
    } catch (const UndefinedBaudRate&) {
      list.fail(what, undefined_rate(ctx));
    }
    return false;
  };

  out.line("zr --check: the checks of a run of \"" + tail + "\", writing nothing");

  enter(ctx, Step::parameters);
  // Set inside the check below once the command line has parsed. The return on a bad command line
  // is what makes it valid to dereference `input` further down.
  std::optional<InputKind> input;
  const bool command_ok = step(run_step(Step::parameters).checks, [&] {
    // A usage result is no exception by itself; it is thrown as one here so that it is listed and
    // counted like other failures.
    if (parse_command_line(tail, os.env, ctx.settings, ctx.paths) == ParseResult::usage) {
      throw Failure::with_message("usage").explained(
          "no door type; zr --check DOORTYPE [INPUT] [OUTPUT] [options]");
    }
    input = input_kind(ctx.settings.input_kind);
    return (input->drop_file() ? "the caller from " + std::string(input->kind) + ", " : std::string()) +
           "door type " + ctx.settings.door_type + ", input path " + shown_or_current(ctx.settings.input_path) +
           ", output path " + shown_or_current(ctx.settings.output_path);
  });
  // What the command line held that it did not take as written.
  for (const std::string& warning : ctx.settings.warnings) list.note(run_step(Step::parameters).checks, warning);
  // Warnings up to this index are listed by now. Later steps can add more, which are listed from
  // here on after the files, so none appears twice.
  const std::size_t parse_warnings = ctx.settings.warnings.size();
  if (!command_ok) {
    out.line("The run would fail: the command line is the first thing to fix.");
    return 1;
  }

  enter(ctx, Step::configuration);
  const bool config_ok = step(run_step(Step::configuration).checks, [&] {
    // The stored failure is thrown only now, so that it appears at its place in the order of the
    // steps, after the command line.
    if (config.failure) throw *config.failure;
    apply_configuration(config, ctx.settings);
    // No file can mean two things: the variable is there but empty, or it is not set and the
    // default file is missing. The text tells the sysop which.
    if (config.file.empty() && os.env.get(kConfigurationVariable)) {
      return std::string("none (") + kConfigurationVariable + " is set empty)";
    }
    if (config.file.empty()) {
      return std::string("none (") + kConfigurationVariable + " is not set, and " + kDefaultConfigurationFile +
             " is not there)";
    }
    return files.both_paths(config.file) + ", read for node " + config.node +
           (config.node_given ? std::string() : " (no -N)");
  });
  if (!config_ok) {
    out.line("The run would fail: the configuration file is the first thing to fix.");
    return 1;
  }
  if (!config.file.empty()) {
    // What the run takes of the environment and the file, and from where.
    for (const ConfigKey& k : configuration_keys()) {
      if (k.zr_dat_line != 0) continue;  // with ZR.DAT below
      const ConfiguredValue* v = config.find(k.key);
      std::string value;
      std::string from;
      // A key that has a variable is read back from the environment, which can also tell the
      // source of the value; the others come from the entries of the configuration file.
      if (!k.variable.empty()) {
        value = os.env.value(std::string(k.variable));
        from = os.env.source(std::string(k.variable));
      } else if (v != nullptr) {
        value = v->value;
        from = config.where(*v);
      }
      // A setting without a source was given nowhere and gets no line.
      if (from.empty()) continue;
      // For a secret key the source is shown but not the value, since the checklist is printed as
      // plain text.
      list.ok("setting", std::string(k.key) + " = " + (k.secret ? "(not shown)" : value) + " (" + from + ")");
    }
  }

  const DriveMap drives = parse_drives(os.env.value("QVXDRIVES"));
  if (drives.empty()) {
    list.ok("drives", "QVXDRIVES maps no drive letter; paths name host folders");
  } else {
    for (const auto& [letter, folder] : drives) {
      // The braces make a text of two characters, such as "C:"; with parentheses the letter would
      // be taken as a repeat count.
      const std::string drive{letter, ':'};
      // `folder` is a structured binding, which a lambda cannot capture directly before C++20, so
      // it is copied into a capture of the same name.
      step("drive " + std::string(1, letter), [&, drive, folder = folder] {
        files.check_folder(drive + "\\");
        return drive + " is " + folder;
      });
    }
  }

  enter(ctx, Step::caller);
  const std::string& in = ctx.settings.input_path;
  // The result is not used: the file checks below run even when the folder fails, and report their
  // own failures.
  step(run_step(Step::caller).checks, [&] {
    files.check_folder(in);
    return both(files, in);
  });

  // The caller: from another board's drop file (-F), or from the host's files.
  bool caller_read = false;
  // Kept apart from `caller_read` because PCBOARD.SYS alone is enough for the port: a USERS file
  // that fails does not stop the serial check.
  bool port_known = false;
  std::vector<std::string> inputs;  // the files read, for names that differ only in case
  std::string node_from = "PCBOARD.SYS";
  std::optional<std::string> in_place;  // DORINFO1.DEF read for a DORINFO<node>.DEF that is not there
  if (input->drop_file()) {
    caller_read = port_known = step("drop file", [&] {
      // The board's settings stay when the file cannot be read: the door
      // type and the doorway lines below take them.
      const bool zr_dat = read_drop_file_board(files, ctx.settings, caller);
      DropFileRead read = read_drop_file(files, *input, ctx.settings, os.clock.now(), zr_dat, caller, ctx.section);
      caller = std::move(read.caller);
      inputs = {in + read.file};
      if (zr_dat) inputs.push_back(in + "ZR.DAT");
      node_from = upper_ascii(read.file);
      // Without -N the node counts as 1. With -N3 the wanted name is DORINFO3.DEF, and a
      // DORINFO1.DEF read instead leads to the note.
      const std::string wanted = with_node_mark(input->file, ctx.settings.node.empty() ? "1" : ctx.settings.node);
      if (upper_ascii(read.file) != upper_ascii(wanted)) {
        // Only stored here and listed after the step, so the note follows the line of the drop
        // file itself.
        in_place = wanted + " is not in the input path: " + upper_ascii(read.file) + " was read in its place";
      }
      enter(ctx, Step::caller);
      // A negative time is raised to 0 before the cast, which would otherwise turn it into a huge
      // unsigned number.
      const auto minutes = static_cast<std::size_t>(std::max<int>(caller.time_left, 0));
      return "caller " + visible(caller.full_name) + ", " + plural(minutes, "minute", "minutes") +
             " left: " + files.both_paths(in + read.file) +
             (input->layout != nullptr ? ", in the layout " + std::string(find_kind(*read.text_layout)->kind) : std::string()) +
             (read.companion.empty() ? std::string() : "; " + read.companion + " beside it read too") +
             (zr_dat ? "; ZR.DAT read too" : "; no ZR.DAT, the defaults stand for it");
    });
    if (in_place) list.note("drop file", *in_place);
    list.skip("PCBOARD.SYS, PCBOARD.DAT, USERS", "not read with -F" + input->kind);
  } else {
    // Two separate results: `zr_dat` tells that the step passed, `zr_dat_read` that a file was
    // there. A missing ZR.DAT is no failure, as configured values can stand for it.
    bool zr_dat_read = false;
    const bool zr_dat = step("ZR.DAT", [&] {
      zr_dat_read = read_zr_dat_or_configured(files, ctx.settings, caller);
      if (zr_dat_read) inputs.push_back(in + "ZR.DAT");
      if (!zr_dat_read) return "none in " + both(files, in) + ": the configuration file's values stand for it";
      return files.both_paths(in + "ZR.DAT");
    });
    if (zr_dat && !zr_dat_read) {
      // Each value and where it came from.
      for (const ConfigKey& k : configuration_keys()) {
        if (k.zr_dat_line == 0) continue;
        const ZrDatLine& l = kZrDatLines[static_cast<std::size_t>(k.zr_dat_line - 1)];
        const ConfiguredValue* v = config.find(k.key);
        // Each table entry points to a member either of the caller's `config` or of the caller
        // record itself; a null `config` pointer selects the second.
        const std::string value = l.config != nullptr ? caller.config.*l.config : caller.*l.caller;
        list.ok(l.label, (value.empty() ? std::string("none") : value) + " (" +
                             (v != nullptr ? config.where(*v) : "not set: " + std::string(k.fallback)) + ")");
      }
    } else if (zr_dat) {
      // Line by line, as read, and what a run would trip on.
      std::vector<std::string> lines;
      for (std::size_t k = 0; k < kZrDatLines.size(); ++k) {
        const ZrDatLine& l = kZrDatLines[k];
        // The values are kept as read for the remarks below; only the printed copy goes through
        // visible().
        lines.push_back(l.config != nullptr ? caller.config.*l.config : caller.*l.caller);
        list.ok("ZR.DAT line " + std::to_string(k + 1), std::string(l.label) + ": " + visible(lines.back()));
      }
      for (const Remark& r : zr_dat_remarks(lines, is_output_kind)) list.note("ZR.DAT", r.text);
    }
    const bool pcboard_sys = step("PCBOARD.SYS", [&] {
      caller = read_pcboard_sys(files, in, caller);
      return "caller " + visible(caller.full_name) + ", record " + std::to_string(caller.record_number) + ", " +
             plural(static_cast<std::size_t>(std::max<int>(caller.time_left, 0)), "minute", "minutes") +
             " left, connect speed " + visible(caller.baud_rate) + ": " + files.both_paths(in + "PCBOARD.SYS");
    });
    const bool pcboard_dat = step("PCBOARD.DAT", [&] {
      ctx.user_directory = read_user_directory(files, in);
      return "line 29 names the user file " + files.both_paths(ctx.user_directory + "USERS");
    });
    bool users = false;
    // USERS needs both files: the caller as PCBOARD.SYS gave it, and the folder that PCBOARD.DAT
    // names.
    if (pcboard_sys && pcboard_dat) {
      users = step("USERS", [&] {
        caller = read_users(files, ctx.user_directory, caller);
        return "record " + std::to_string(caller.record_number) + ": " + visible(caller.city) + ", security " +
               visible(caller.security_level) + ", " + caller.times_on + " calls";
      });
    } else {
      list.skip("USERS", "PCBOARD.SYS and PCBOARD.DAT must be read first");
    }
    caller_read = zr_dat && pcboard_sys && pcboard_dat && users;
    port_known = pcboard_sys;
    // These two are added even when reading them failed, so a second name in another case is noted
    // then as well. USERS is added only when its folder is known.
    for (const char* host_file : {"PCBOARD.SYS", "PCBOARD.DAT"}) inputs.push_back(in + host_file);
    if (pcboard_dat) inputs.push_back(ctx.user_directory + "USERS");
  }
  // Two names for one input: the run reads one of them, the board may have
  // written the other.
  for (const std::string& path : inputs) {
    const std::vector<std::string> names = files.names_in_other_cases(path);
    if (names.size() < 2) continue;
    std::string listed;
    for (std::size_t k = 0; k < names.size(); ++k) {
      // Three names come out as "A, B and C": nothing before the first, a comma before the second,
      // "and" before the last.
      listed += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    }
    list.note("input names", listed + " differ only in case; the run reads " + names.front());
  }

  // Has to follow the reading of the files, which replaces `caller` as a whole and would lose a
  // node set earlier.
  take_node_option(caller, ctx.settings.node);
  if (caller_read) {
    list.ok("node", caller.node + (!ctx.settings.node.empty() ? " (-N" + ctx.settings.node + ")" : " (" + node_from + ")"));
  }
  derive_connection(caller);
  if (port_known) {
    if (caller.call_mode != CallMode::remote) {
      list.ok("serial port", "a local call: the caller gets no notice");
    } else if (caller.comm_type != CommType::as_call_mode) {
      list.ok("serial port", "a caller on a socket or the door's own streams: no notice over a serial line");
    } else {
      // Asks the real port, not the substitute in `dry`: NullSerialPort keeps the base check(),
      // whose empty answer would read as a port without a device.
      const PortCheck port = os.serial.check(caller.port_number);
      const std::string name = caller.comm_port.empty() ? std::string("the port") : caller.comm_port;
      if (port.device.empty()) {
        // A port that cannot be used is a note and not a failure, because sending to it does
        // nothing and the run goes on.
        list.note("serial port", name + " has no device (QVXPORTS): the caller gets no notice");
      } else if (!port.problem.empty()) {
        list.note("serial port", name + " is " + port.device + ": " + port.problem +
                                     "; the caller gets no notice (set its device in QVXPORTS)");
      } else {
        list.ok("serial port", name + " is " + port.device + ", for the caller's notice");
      }
    }
  }

  enter(ctx, Step::variables);
  detect_sysop(caller);
  step(run_step(Step::variables).checks, [&] {
    // Works on the checking files, so the record is not written, but a log that cannot take it
    // fails this step.
    update_activity_log(ctx);
    return ctx.settings.activity_requested ? "a record would go to " +
                                                 files.both_paths(activity_folder(ctx.settings) + std::string(kActivityLogName))
                                           : std::string("not asked for (-A)");
  });
  // Taken before the variables are settled, so that the text can show both times: with 45 minutes
  // read and -T30 in force, "the door gets 30 minutes (-T30; the caller has 45)".
  const std::int16_t minutes_read = caller.time_left;
  settle_variables(ctx);
  if (caller_read) {
    const std::string given = plural(static_cast<std::size_t>(std::max<int>(caller.time_left, 0)), "minute", "minutes");
    const std::string forced = ctx.settings.time_forced == YesNo::yes ? " (-T" + std::to_string(ctx.settings.forced_minutes) +
                                                                     "; the caller has " + std::to_string(minutes_read) + ")"
                                                               : std::string();
    // No time left is a note: the run itself still works, though the door has nothing to give the
    // caller.
    if (caller.time_left <= 0) {
      list.note("time", "the door gets 0 minutes" + forced + ": it ends the call at once");
    } else {
      list.ok("time", "the door gets " + given + forced);
    }
  }

  enter(ctx, Step::door_type);
  const Selection selection = select_door_type(ctx.settings.door_type, caller.config, ctx.settings.output_path);
  std::string kinds;
  for (const std::string& kind : selection.kinds) kinds += (kinds.empty() ? "" : ", ") + kind;
  list.ok(run_step(Step::door_type).checks, ctx.settings.door_type + " (" + selection.shown + "): " + (kinds.empty() ? "no kind" : kinds));
  // Checked even when no caller was read, since the output folder comes from the selection and not
  // from the files the dispatch writes.
  step("output path", [&] {
    files.check_folder(selection.output_path);
    return both(files, selection.output_path);
  });

  if (!caller_read) {
    list.skip("files", "the caller must be read first");
  } else {
    // Each file the dispatch would write, in order, then what stops it.
    std::optional<std::string> stop;
    files.forget();  // the activity log is listed above
    try {
      dispatch(ctx, selection);
    } catch (const Failure& f) {
      stop = plain_failure(ctx, f);
    } catch (const UndefinedBaudRate&) {
      stop = undefined_rate(ctx);
    }
    for (const std::string& path : files.written()) list.ok(run_step(Step::files).checks, files.both_paths(path) + " can be written");
    if (stop) list.fail(run_step(Step::files).checks, *stop);
    // Lists the warnings added since the command line was reported, those of the dispatch among
    // them.
    for (std::size_t k = parse_warnings; k < ctx.settings.warnings.size(); ++k) list.note(run_step(Step::files).checks, ctx.settings.warnings[k]);
  }

  if (door != nullptr) {
    step(run_step(Step::door).checks, [&] { return door_program(*door, os.env) + " can be executed"; });
    // The channel is described from the caller's data, so it needs a complete caller; the door
    // program above does not.
    if (caller_read) {
      step("channel", [&] { return channel_description(caller, ctx.settings, selection); });
    } else {
      list.skip("channel", "the caller must be read first");
    }
  }

  const std::string log = ctx.paths.complete(ctx.settings.error_folder) + kErrorLogName;
  // Not done through step(), because a log that cannot be written must not count as a failure: the
  // run shows the message instead.
  try {
    files.check_write(log, FileSystem::WriteKind::append);
    list.ok("error log", files.both_paths(log) + " takes a failure's line");
  } catch (const Failure& f) {
    list.note("error log", plain_failure(ctx, f) + " (a failure would be shown, not logged)");
  }

  // Notes and skipped checks do not matter here. A skipped check follows from a failure that is
  // already counted, or from -F, where the host's files are not needed.
  if (list.failed() == 0) {
    out.line("The run would succeed.");
    return 0;
  }
  out.line("The run would fail: " + plural(static_cast<std::size_t>(list.failed()), "check", "checks") +
           " to fix.");
  return 1;
}

}  // namespace zr
