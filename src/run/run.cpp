#include "run/run.hpp"

#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "doortypes/dispatch.hpp"
#include "doortypes/door_types.hpp"
#include "doortypes/catalogue.hpp"
#include "host/pcboard_dat.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "host/zr_dat.hpp"
#include "platform/interrupt.hpp"
#include "run/command_line.hpp"
#include "run/display.hpp"
#include "run/failure_report.hpp"
#include "run/launch.hpp"
#include "run/steps.hpp"
#include "caller/run_context.hpp"
#include "services/call_services.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

void heading(Console& con, std::string_view text, const std::string& path) {
  con.color(colour::grey);
  con.column(kHeadingColumn);
  con.print(text);
  con.color(colour::green);
  con.line(path);
}

// ZR.DAT, PCBOARD.SYS, PCBOARD.DAT and USERS, the console at column 18.
void read_host_files(RunContext& ctx) {
  Console& con = ctx.os.console;
  FileSystem& files = ctx.os.files;
  CallerRecord& caller = ctx.caller;
  // Without a configuration file ZR.DAT is read whatever happens: it is named first.
  if (!ctx.settings.configured) con.print("ZR.DAT, ");
  if (read_zr_dat_or_configured(files, ctx.settings, caller) && ctx.settings.configured) con.print("ZR.DAT, ");
  con.print("PCBOARD.SYS, ");
  caller = read_pcboard_sys(files, ctx.settings.input_path, caller);
  con.line("PCBOARD.DAT");
  con.line_end();
  ctx.user_directory = read_user_directory(files, ctx.settings.input_path);
  const std::string& user_directory = ctx.user_directory;

  heading(con, "Reading from ", user_directory);
  con.column(kDetailColumn);
  con.color(colour::cyan);
  con.line("USERS");
  caller = read_users(files, user_directory, caller);
  con.line_end();
  stop_if_interrupted();
}

// The drop file another board wrote, and ZR.DAT when the input path holds
// one; no PCBOARD.SYS, PCBOARD.DAT or USERS.
void read_from_drop_file(RunContext& ctx, const InputKind& input) {
  Console& con = ctx.os.console;
  const bool zr_dat = read_drop_file_board(ctx.os.files, ctx.settings, ctx.caller);
  DropFileRead read =
      read_drop_file(ctx.os.files, input, ctx.settings, ctx.os.clock.now(), zr_dat, ctx.caller, ctx.section);
  ctx.caller = std::move(read.caller);
  if (zr_dat) con.print("ZR.DAT, ");
  con.line(upper_ascii(read.file) + (read.companion.empty() ? "" : ", " + read.companion));
  con.line_end();
  enter(ctx, Step::caller);
}

// The caller in, services, door type, writers; with --run, the door's
// channel is made before its files name it.
void convert(RunContext& ctx, const InputKind& input, DoorLaunch* launch) {
  Console& con = ctx.os.console;
  CallerRecord& caller = ctx.caller;

  con.line("              Written especially for use on PCBoard 14.x systems or");
  con.line("        any other system using a similar style PCBOARD.SYS and USERS file.");
  con.line_end();

  enter(ctx, Step::caller);
  heading(con, "Reading from ", ctx.settings.input_path);
  con.column(kDetailColumn);
  con.color(colour::cyan);
  if (input.drop_file()) {
    read_from_drop_file(ctx, input);
  } else {
    read_host_files(ctx);
  }
  take_node_option(caller, ctx.settings.node);

  con.color(colour::grey);
  con.column(kDetailColumn);
  derive_connection(caller);
  // The notice goes over a serial line only: a caller on a socket or on the
  // door's standard streams would see it in the middle of the door's screen.
  if (caller.call_mode == CallMode::remote && caller.comm_type == CommType::as_call_mode) send_caller_notice(ctx);

  stop_if_interrupted();
  enter(ctx, Step::variables);
  detect_sysop(caller);
  report_baud_lock(ctx);
  update_activity_log(ctx);
  settle_variables(ctx);
  show_doorway_lines(con, ctx.settings, caller.config);

  con.column(kDetailColumn);
  con.color(colour::grey);
  con.print("Conversion requested to ");
  enter(ctx, Step::door_type);
  // From here the door type speaks for itself: a failure names one that is none.
  std::erase(ctx.settings.warnings, no_door_type(ctx.settings.door_type));
  con.color(colour::magenta);
  const Selection selection = select_door_type(ctx.settings.door_type, caller.config, ctx.settings.output_path);
  con.print(selection.shown);
  con.color(colour::grey);
  con.line(".");
  con.line_end();

  heading(con, "Writing to ", selection.output_path);
  con.color(colour::brown);
  con.column(kDetailColumn);
  if (launch != nullptr) launch->prepare(ctx, selection);
  dispatch(ctx, selection);
  if (launch != nullptr) launch->written();
  stop_if_interrupted();
  // The log's step, now that the conversion has happened.
  enter(ctx, Step::variables);
  append_activity_record(ctx);
}

}  // namespace

int run(Platform& os, const std::string& command_tail, const Configuration& config, const DoorCommand* door) {
  std::optional<DoorLaunch> launch;
  if (door != nullptr) launch.emplace(os, *door);
  RunContext ctx{launch ? launch->platform() : os, default_caller(os.clock.now())};
  read_environment(os.env, ctx.settings);
  Console& con = ctx.os.console;
  con.clear();
  bool closing = true;
  std::vector<std::string> error_lines;  // for standard error, once the console is done
  try {
    show_banner(con);
    con.color(colour::cyan, colour::black);
    enter(ctx, Step::parameters);
    if (parse_command_line(command_tail, os.env, ctx.settings, ctx.paths) == ParseResult::usage) {
      show_usage(con);
      ctx.settings.exit_code = 1;
    } else {
      enter(ctx, Step::configuration);
      if (config.failure) throw *config.failure;
      apply_configuration(config, ctx.settings);
      enter(ctx, Step::parameters);
      if (launch) launch->require_program();
      if (!launch && !ctx.settings.connect_to.empty()) {
        throw Failure::with_message("Option -C Needs --run")
            .explained("-C" + ctx.settings.connect_to + " connects the door to the board: give it with zr --run");
      }
      convert(ctx, input_kind(ctx.settings.input_kind), launch ? &*launch : nullptr);
    }
  } catch (const Failure& failure) {
    error_lines = report_failure(ctx, failure);
  } catch (const std::bad_alloc&) {
    error_lines = report_failure(ctx, Failure(err::out_of_memory));
  } catch (const UndefinedBaudRate&) {
    // The drop file is not written; the batch file must not start the door on
    // a stale one, so the run is a failure, logged, without the closing.
    con.line("Undefined Baud Rate");
    error_lines.push_back("zr: " + undefined_rate(ctx));
    if (const auto log = append_error_log(ctx, "Undefined Baud Rate")) {
      error_lines.push_back("zr: " + plain_failure(ctx, *log));
    }
    ctx.settings.exit_code = 1;
    closing = false;
  }
  if (closing) {
    enter(ctx, Step::closing);
    show_closing(con);
  }
  // A signal from here on changes nothing: the last step above asked, and
  // every file of the run is written and closed, so the run has succeeded.
  con.finish();
  for (const std::string& warning : ctx.settings.warnings) os.errors.line("zr: " + warning);
  for (const std::string& line : error_lines) os.errors.line(line);
  if (launch) return launch->finish(ctx);
  return ctx.settings.exit_code;
}

}  // namespace zr
