/*
 * Starts the door after a conversion, on the channel that the written files name. DoorLaunch lends
 * the run a platform whose console is held back and whose files are recorded. The order matters:
 * prepare opens the channel and changes the caller record before the writers encode it, written
 * ends the recording, and finish starts the door, waits for it and removes its files. One State
 * object carries the descriptors, the recorded paths and the start and watch settings between
 * these calls, and closes what zr opened when it goes.
 */
#include "run/launch.hpp"

#include <cerrno>
#include <functional>
#include <optional>

#include "platform/bridge.hpp"
#include "platform/door_process.hpp"
#include "platform/errors.hpp"
#include "platform/interrupt.hpp"
#include "platform/serial_posix.hpp"
#include "run/failure_report.hpp"
#include "run/steps.hpp"
#include "textio/text.hpp"
#include "writer/writer.hpp"

namespace zr {

namespace {

// The console held back until the caller is known: shown then, or dropped
// when the caller's line is zr's standard output.
class HeldConsole final : public Console {
 public:
  explicit HeldConsole(Console& real) : real_(real) {}
  void clear() override {
    act([](Console& c) { c.clear(); });
  }
  void color(int fg) override {
    act([fg](Console& c) { c.color(fg); });
  }
  void color(int fg, int bg) override {
    act([fg, bg](Console& c) { c.color(fg, bg); });
  }
  void column(int n) override {
    act([n](Console& c) { c.column(n); });
  }
  void locate(int row, int col) override {
    act([row, col](Console& c) { c.locate(row, col); });
  }
  void print(std::string_view cp437) override {
    // The text is copied, because the view may be gone by the time the action is replayed.
    act([text = std::string(cp437)](Console& c) { c.print(text); });
  }
  void line_end() override {
    act([](Console& c) { c.line_end(); });
  }
  void finish() override {
    act([](Console& c) { c.finish(); });
  }
  // The held actions shown, and what follows passed on; or all dropped.
  void release(bool show) {
    // The first decision stands; later calls change nothing. That lets finish call release(false)
    // without undoing what prepare chose.
    if (decided_) return;
    decided_ = true;
    show_ = show;
    if (show) {
      // Replays the held actions in the order they came, so colours and positions apply to the
      // same text as they would have live.
      for (auto& a : held_) a(real_);
    }
    held_.clear();
  }

 private:
  // Three states: undecided keeps the action, shown passes it straight on, dropped ignores it.
  void act(std::function<void(Console&)> a) {
    if (!decided_) {
      held_.push_back(std::move(a));
    } else if (show_) {
      a(real_);
    }
  }
  Console& real_;
  std::vector<std::function<void(Console&)>> held_;
  bool decided_ = false;
  bool show_ = false;
};

// The run's files, every path written remembered in order.
class RecordedFiles final : public FilesOver {
 public:
  explicit RecordedFiles(FileSystem& real) : FilesOver(real) {}
  void write(const std::string& p, std::string_view b) override {
    // Noted before the write, so a file that fails halfway is on the list and can be removed too.
    note(p);
    real_.write(p, b);
  }
  void write_at(const std::string& p, std::uint64_t offset, std::string_view b) override {
    note(p);
    real_.write_at(p, offset, b);
  }
  void append(const std::string& p, std::string_view b) override {
    note(p);
    real_.append(p, b);
  }
  void write_at_length(const std::string& p, std::string_view b, const OffsetForLength& f) override {
    note(p);
    real_.write_at_length(p, b, f);
  }

  // From here on, the files written are the door's.
  void start_recording() {
    recording_ = true;
    written_.clear();
  }
  void stop_recording() { recording_ = false; }
  const std::vector<std::string>& written() const { return written_; }

 private:
  // A file written in several steps is listed once, at its first write. The order matters because
  // the first path becomes {file}.
  void note(const std::string& p) {
    if (!recording_) return;
    for (const std::string& w : written_) {
      if (w == p) return;
    }
    written_.push_back(p);
  }
  std::vector<std::string> written_;
  bool recording_ = false;
};

// Decides how the door gets its channel: DOOR32.SYS names an open handle, so zr must have one
// ready before that file is written.
bool writes_door32(const Selection& selection) {
  for (const std::string& kind : selection.kinds) {
    if (kind == "DOOR32.SYS") return true;
  }
  return false;
}

// The host and port of "-C<host>:<port>"; the port after the last colon,
// a host in brackets ("[::1]:2323") without them.
std::pair<std::string, std::string> host_and_port(const std::string& text) {
  // Searching from the end keeps the colons of an IPv6 address in the host: "[::1]:2323" gives
  // "::1" and "2323". A missing colon, or nothing on one side of it, is refused; whether the port
  // is a number is not checked here.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    throw Failure::with_message("Invalid Board Address")
        .explained("-C" + text + " names no host and port; give them as -C127.0.0.1:2323");
  }
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  return {host, text.substr(colon + 1)};
}

// "{file}", "{dir}" and "{node}" in one argument of the door.
std::string expanded(std::string word, const std::string& file, const std::string& dir, const std::string& node) {
  const std::pair<std::string_view, const std::string*> marks[] = {
      {"{file}", &file}, {"{dir}", &dir}, {"{node}", &node}};
  std::string out;
  std::size_t at = 0;
  while (at < word.size()) {
    bool replaced = false;
    for (const auto& [mark, value] : marks) {
      if (word.compare(at, mark.size(), mark) == 0) {
        out += *value;
        at += mark.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += word[at++];
  }
  return out;
}

Failure no_door_program() {
  return Failure::with_message("No Door Program")
      .explained("--run starts the door named after \"--\": zr --run DOOR32 INPUT OUTPUT -- /opt/doors/door {file}");
}

// The board's socket must be open in zr for the door to inherit it.
void require_open_socket(int fd) {
  if (!open_socket(fd)) {
    throw Failure(err::bad_file_handle)
        .explained("the caller's socket " + std::to_string(fd) +
                   " is not open in zr; the board must start zr with the caller's socket open on that descriptor");
  }
}

// The colon counts as a separator, so that "C:DOOR.SYS" gives "DOOR.SYS".
std::string file_name_of(const std::string& dos_path) {
  const auto cut = dos_path.find_last_of("\\/:");
  return cut == std::string::npos ? dos_path : dos_path.substr(cut + 1);
}

}  // namespace

// Finds the program through PATH and returns its path, or throws with a message that tells a
// missing program from one that may not be executed. The system's error stays in the failure,
// because finish derives the exit code from it.
std::string door_program(const DoorCommand& command, const Environment& env) {
  if (command.words.empty() || command.words.front().empty()) throw no_door_program();
  const ProgramFound found = find_program(command.words.front(), env.value("PATH"));
  if (found.error == 0) return found.path;
  const bool missing = start_error_code(found.error) == 127;
  throw Failure::with_message(missing ? "Door Program Not Found" : "Door Program Not Executable")
      .os_error(found.error)
      .explained("cannot start the door " + found.path + ": " + failure_reason(Failure(0).os_error(found.error)) +
                 (missing ? "; give its full path after \"--\"" : "; let the user zr runs as execute it"));
}

// Words the channel for the checks and opens nothing. The cases come in the same order as in
// prepare: -C first, then a local call, then the caller's kind of line; keep the two alike. A
// socket caller whose descriptor is not open throws here, as it would in the run.
std::string channel_description(const CallerRecord& caller, const RunSettings& settings, const Selection& selection) {
  const bool door32 = writes_door32(selection);
  if (!settings.connect_to.empty()) {
    return std::string(door32 ? "door32.sys line 2: " : "") + "a socket connected to " + settings.connect_to +
           " (-C), inherited";
  }
  if (local_call(caller)) return "a local call: zr's own standard input and output";
  switch (caller.comm_type) {
    case CommType::stdio:
      return door32 ? "door32.sys line 2: a loopback socket bridged to standard I/O"
                    : "the caller on zr's standard input and output, inherited";
    case CommType::socket:
      require_open_socket(caller.comm_handle);
      return "the board's socket " + std::to_string(caller.comm_handle) + ", inherited";
    case CommType::as_call_mode:
      // Leaves the switch for the serial wording below.
      break;
  }
  return door32 ? "door32.sys line 2: the serial line of " + caller.comm_port + ", opened by zr and inherited"
                : caller.comm_port + ": the door opens the port itself";
}

// Members are built in the order they are declared, so console and files must stay above platform,
// which is made from them.
struct DoorLaunch::State {
  State(Platform& os, DoorCommand c)
      : console(os.console),
        files(os.files),
        platform{console, os.clock, os.env, files, os.serial, os.errors},
        command(std::move(c)),
        started(std::chrono::steady_clock::now()) {}
  ~State() {
    // The bridge goes first, since it works on a descriptor listed in own that is closed right
    // after.
    bridge.reset();
    for (int fd : own) close_descriptor(fd);
    close_descriptor(door_only);
  }
  HeldConsole console;
  RecordedFiles files;
  Platform platform;
  DoorCommand command;
  // Taken when the launch is created, so the time the conversion needs counts against the caller's
  // time.
  std::chrono::steady_clock::time_point started;
  // Set only at the end of prepare; until then finish will not start a door.
  bool prepared = false;
  DoorStart start;
  DoorWatch watch;
  std::unique_ptr<Bridge> bridge;
  std::vector<int> own;  // descriptors zr opened for the door, closed at the end
  int door_only = -1;    // the door's end of the loopback pair: zr's copy goes once the door has it
};

DoorLaunch::DoorLaunch(Platform& os, DoorCommand command) : state_(std::make_unique<State>(os, std::move(command))) {}

// Defined here, where State is complete, because the unique_ptr has to delete it.
DoorLaunch::~DoorLaunch() = default;

Platform& DoorLaunch::platform() { return state_->platform; }

// Only asks whether a program was named at all; the search through PATH is left to door_program.
void DoorLaunch::require_program() const {
  if (state_->command.words.empty() || state_->command.words.front().empty()) throw no_door_program();
}

void DoorLaunch::prepare(RunContext& ctx, const Selection& selection) {
  State& st = *state_;
  CallerRecord& caller = ctx.caller;
  // Put back at the end when all went well. If something throws, the section stays on the door
  // step, so the failure is reported there.
  const std::string previous = ctx.section;
  enter(ctx, Step::door);
  // Worked out before comm_type is changed below, since a caller on standard output must not see
  // zr's own screen even when the door gets a socket.
  const bool stdio_caller = !local_call(caller) && caller.comm_type == CommType::stdio;
  // Decided before anything is opened, so that a failure further down can already show its box.
  st.console.release(!stdio_caller);
  const bool door32 = writes_door32(selection);

  // Comes before the test for a local call, so -C gives even a local caller a socket.
  if (!ctx.settings.connect_to.empty()) {
    const auto [host, port] = host_and_port(ctx.settings.connect_to);
    const Connection c = connect_tcp(host, port);
    if (c.fd < 0) {
      throw Failure::with_message("Cannot Connect To The Board")
          .explained("cannot connect to " + host + " port " + port + " (-C): " + c.reason +
                     "; start the board's listener first, or check the host and port");
    }
    // Listed as soon as it is open, so that a later failure still gets it closed.
    st.own.push_back(c.fd);
    caller.comm_type = CommType::socket;
    caller.comm_handle = c.fd;
    st.start.inherited = c.fd;
    st.watch.caller = c.fd;
  } else if (local_call(caller)) {
    // The sysop at the console: the door gets zr's own standard streams.
  } else if (caller.comm_type == CommType::stdio) {
    if (door32) {
      const SocketPair pair = loopback_socket_pair();
      if (pair.error != 0) {
        throw Failure(err::device_io)
            .os_error(pair.error)
            .explained("cannot make the loopback socket pair for the door: " +
                       failure_reason(Failure(0).os_error(pair.error)));
      }
      st.own.push_back(pair.bridge);
      // Kept apart from own because this end is handed to the door, and zr's copy is closed
      // earlier than the rest.
      st.door_only = pair.door;
      caller.comm_type = CommType::socket;
      // The number written into DOOR32.SYS is the very descriptor the door inherits, so the two
      // assignments must stay the same.
      caller.comm_handle = pair.door;
      st.start.inherited = pair.door;
      st.start.stdio = false;
      st.start.hand_over = true;
      // Joins zr's standard input and output to its end of the pair, so what the door sends on its
      // socket reaches the caller.
      st.bridge = std::make_unique<Bridge>(0, 1, pair.bridge);
      st.watch.bridge = st.bridge.get();
    } else {
      st.watch.caller = 0;  // the caller's hang-up shows on standard input
    }
  } else if (caller.comm_type == CommType::socket) {
    require_open_socket(caller.comm_handle);
    // Not added to own: this descriptor came from the board, and zr did not open it.
    st.start.inherited = caller.comm_handle;
    st.watch.caller = caller.comm_handle;
  } else if (door32) {
    // A serial caller: DOOR32.SYS names an open handle of the line, which zr
    // opens for the door (the notice has gone and its port is closed). A
    // port QVXPORTS gives no device keeps its number, as without --run.
    const std::string device = serial_device_path(caller.port_number, ctx.os.env.value("QVXPORTS"));
    if (!device.empty()) {
      const int fd = open_line(device);
      if (fd < 0) {
        // Saved at once, as building the texts below may change errno.
        const int error = errno;
        throw Failure(dos_error_number(error))
            .on_file("open", caller.comm_port, device)
            .os_error(error)
            .explained("cannot open " + caller.comm_port + " (" + device +
                       ") for the door: " + failure_reason(Failure(0).os_error(error)) + "; check QVXPORTS");
      }
      st.own.push_back(fd);
      // Only line_handle changes here; the caller stays a serial caller for the writers.
      caller.line_handle = fd;
      st.start.inherited = fd;
      st.watch.caller = fd;
      st.watch.carrier = true;
    }
  }
  // The last step, so files written before the channel was ready are not taken for the door's and
  // later removed.
  st.files.start_recording();
  st.prepared = true;
  ctx.section = previous;
}

// To be called once the door's files are complete; what is written afterwards stays off the list
// that finish removes.
void DoorLaunch::written() { state_->files.stop_recording(); }

// Returns the exit code for zr: the run's own when it failed, a start error's code, or else the
// status of the door. Each of these ways out removes the recorded files unless QVXKEEP is Y.
int DoorLaunch::finish(RunContext& ctx) {
  State& st = *state_;
  // Has an effect only when prepare never decided, for instance after an earlier failure; what was
  // held is then dropped.
  st.console.release(false);
  auto clean_up = [&] {
    if (upper_ascii(trim_blanks(ctx.os.env.value("QVXKEEP"))) == "Y") return;
    for (const std::string& path : st.files.written()) {
      // Caught for each file, so one that cannot be removed does not keep the others in place.
      try {
        remove_host_file(st.files.host_path(path));
      } catch (const Failure&) {
      }
    }
  };
  // After an interruption the exit code may still be 0; 1 is returned then, because no door was
  // started.
  if (ctx.settings.exit_code != 0 || !st.prepared || interrupted()) {
    clean_up();
    return ctx.settings.exit_code != 0 ? ctx.settings.exit_code : 1;
  }

  // A door that cannot be started: its files go, and the failure is told
  // on standard error and in the error log.
  auto not_started = [&](const Failure& failure) {
    clean_up();
    enter(ctx, Step::door);
    ctx.os.errors.line("zr: " + plain_failure(ctx, failure));
    // The log gets the short message, standard error the full explanation. A log that cannot be
    // written adds its own line and leaves the exit code as it is.
    if (const auto log = append_error_log(ctx, failure.message()))
      ctx.os.errors.line("zr: " + plain_failure(ctx, *log));
    return start_error_code(failure.os_error());
  };
  std::string program;
  try {
    program = door_program(st.command, ctx.os.env);
  } catch (const Failure& failure) {
    return not_started(failure);
  }

  const std::vector<std::string>& written = st.files.written();
  const std::string output = ctx.settings.output_path;
  std::string dir;
  std::string first;
  // A path that cannot be mapped leaves its text empty and does not stop the door from being
  // started.
  try {
    dir = st.files.host_path(output.empty() ? std::string(".") : output);
    if (!written.empty()) first = st.files.host_path(written.front());
  } catch (const Failure&) {
  }
  st.start.program = program;
  // Word 0 is the program, already resolved, so the arguments begin at 1.
  for (std::size_t k = 1; k < st.command.words.size(); ++k) {
    st.start.args.push_back(expanded(st.command.words[k], first, dir, ctx.caller.node));
  }
  for (const std::string& path : written) {
    // A door can find this file through its environment, without an argument that names it. The
    // name is compared in upper case because files may be written with lower-case names.
    if (upper_ascii(file_name_of(path)) == "BBSDEV.DRP")
      st.start.env.emplace_back("BBSDEV_DRP", st.files.host_path(path));
  }
  st.start.folder = dir.empty() ? "." : dir;

  // The caller's time from the run's start: the seconds the input carried,
  // else its minutes; -T lowers it.
  std::int64_t seconds = ctx.caller.seconds_left ? *ctx.caller.seconds_left : std::int64_t{ctx.caller.time_left} * 60;
  // The smaller of the two counts: 30 minutes left are 1800 seconds, which -T20 lowers to 1200 and
  // -T45 leaves alone.
  if (ctx.settings.time_forced == YesNo::yes)
    seconds = std::min<std::int64_t>(seconds, std::int64_t{ctx.settings.forced_minutes} * 60);
  // Negative time counts as none, which puts the deadline at the start of the run and not before
  // it.
  if (seconds < 0) seconds = 0;
  st.watch.deadline = st.started + std::chrono::seconds(seconds);

  DoorOutcome outcome = run_door(st.start, st.watch);
  // Forgotten here so that State does not close the same number again, which may by then belong to
  // another file.
  st.door_only = -1;  // closed by the start, once the door had it
  // The search found the program but starting it failed, so this ends in the same way as a failed
  // search.
  if (outcome.start_error != 0) {
    const bool missing = start_error_code(outcome.start_error) == 127;
    return not_started(Failure::with_message(missing ? "Door Program Not Found" : "Door Program Not Executable")
                           .os_error(outcome.start_error)
                           .explained("cannot start the door " + program + ": " +
                                      failure_reason(Failure(0).os_error(outcome.start_error))));
  }
  st.bridge.reset();
  clean_up();
  return outcome.status;
}

}  // namespace zr
