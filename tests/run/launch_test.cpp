// zr --run end to end, driven as a board drives it: the caller on a pipe
// pair, a pty or a socket as zr's standard I/O, a socket handed to zr on a
// descriptor of its own, or a port the board listens on (-C); the test door
// greets the caller by name on what its drop file names, lists its open
// descriptors and echoes. Each channel, then time, hang-up, signals and
// clean-up, and the faults.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "support/harness.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::read_file;
using test::TempDir;
using test::write_file;

// The caller as BBSDEV.DRP names it; `logoff` empty: no limit.
std::string bbsdev(const std::string& type, const std::string& parameter, const std::string& logoff = "") {
  return "1.0\r\n" + type + "\r\n" + parameter + "\r\nJOHN Q PUBLIC\r\n3\r\n80\r\n24\r\nY\r\nN\r\n\r\n" + logoff +
         "\r\nIBM437\r\nen-US\r\nSOME BBS 1.0\r\nTHE SAMPLE BOARD\r\nSAM SYSOP\r\n30\r\n1\r\nY\r\n";
}

// The moment `seconds` from now, as BBSDEV.DRP line 11 gives it.
std::string utc_in(int seconds) {
  const std::time_t t = std::time(nullptr) + seconds;
  std::tm tm{};
  ::gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// Bytes from `fd` until `marker` has come (or the end, or 20 s).
std::string read_until(int fd, const std::string& marker, std::string& got) {
  const auto give_up = std::chrono::steady_clock::now() + 20s;
  char buf[4096];
  while (got.find(marker) == std::string::npos && std::chrono::steady_clock::now() < give_up) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

void send_all(int fd, const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    ASSERT_GT(n, 0);
    at += static_cast<std::size_t>(n);
  }
}

// zr's standard I/O apart from the caller's line: input /dev/null, output
// a pipe whose reading end the test keeps.
void stdio_apart(int& in, int& out, int& reader) {
  int p[2];
  ASSERT_EQ(::pipe2(p, O_CLOEXEC), 0);
  in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  out = p[1];
  reader = p[0];
}

// A port of the loopback where `listener` waits, as a board's listener for its door.
int listening_port(int& listener) {
  listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof at;
  EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  EXPECT_EQ(::listen(listener, 1), 0);
  EXPECT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length), 0);
  return ntohs(at.sin_port);
}

// zr started as a board starts it: `in` and `out` as its standard input and
// output, `extra` (from, to) put on descriptors of their own; standard
// error collected.
class Board {
 public:
  Board(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, const fs::path& cwd,
        int in, int out, std::vector<std::pair<int, int>> extra = {})
      : exec_(args, env) {
    int err[2];
    EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    const std::string dir = cwd.string();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err[1], 2);
      // dup2 leaves close-on-exec off; onto itself it changes nothing
      for (const auto& [from, to] : extra) from == to ? ::fcntl(to, F_SETFD, 0) : ::dup2(from, to);
      if (::chdir(dir.c_str()) != 0) ::_exit(120);
      ::execve(ZR_BINARY, exec_.argv(), exec_.envp());
      ::_exit(121);
    }
    ::close(err[1]);
    err_ = err[0];
  }
  ~Board() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(err_);
  }
  pid_t pid() const { return pid_; }
  // Standard error to its end, then the exit code (-1: no exit). A zr
  // still running after a minute is killed: the test fails, never hangs.
  int wait() {
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    char buf[4096];
    for (;;) {
      pollfd p{err_, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        const ssize_t n = ::read(err_, buf, sizeof buf);
        if (n <= 0) break;
        err.append(buf, static_cast<std::size_t>(n));
      }
      if (std::chrono::steady_clock::now() > give_up) {
        ADD_FAILURE() << "zr did not end";
        ::kill(pid_, SIGKILL);
        break;
      }
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string err;

 private:
  test::ZrExec exec_;
  pid_t pid_ = -1;
  int err_ = -1;
};

// A board's folders: the drop file in in/, the door's files into out/, the
// error log into err/.
struct Folders {
  TempDir root;
  fs::path in = root / "in", out = root / "out", err = root / "err";
  Folders() {
    fs::create_directories(in);
    fs::create_directories(out);
    fs::create_directories(err);
  }
  std::map<std::string, std::string> env(std::map<std::string, std::string> more = {}) const {
    more.emplace("QVXERR", err.string());
    more.emplace("PATH", "/usr/bin:/bin");
    return more;
  }
  std::vector<std::string> args(const std::string& door_type, const std::vector<std::string>& door_args,
                                const std::vector<std::string>& options = {}) const {
    std::vector<std::string> a{"--run", door_type, in.string(), out.string(), "-FBBSDEV.DRP"};
    a.insert(a.end(), options.begin(), options.end());
    a.push_back("--");
    a.push_back(ZR_TEST_DOOR);
    a.insert(a.end(), door_args.begin(), door_args.end());
    return a;
  }
  bool out_empty() const { return fs::is_empty(out); }
};

// What the caller sees of its connection, for each way a board hands it over.
struct Channel {
  const char* name;
  const char* door_type;
  const char* comm;       // BBSDEV.DRP line 2 of the input
  const char* parameter;  // line 3
  enum Caller { pipes, pty, socket_stdio, inherited_socket, listening, serial } caller;
  const char* fds;  // the door's descriptors; "N" the socket its file names
  bool console_on_stdout;
};

class LaunchChannel : public ::testing::TestWithParam<Channel> {};

std::string all_bytes() {
  std::string s;
  for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
  return s;
}

TEST_P(LaunchChannel, GreetingEchoDescriptorsAndExitCode) {
  const Channel c = GetParam();
  Folders f;
  write_file(f.in / "BBSDEV.DRP", bbsdev(c.comm, c.parameter));
  int caller = -1;  // the caller's end
  int zr_in = -1, zr_out = -1;
  int stdout_reader = -1;  // zr's standard output, when it is not the caller's line
  std::vector<std::pair<int, int>> extra;
  std::vector<std::string> options;
  int to_close[8];
  int n_close = 0;
  int listener = -1;
  int line_kept = -1;
  std::map<std::string, std::string> env;
  switch (c.caller) {
    case Channel::pipes: {
      int a[2], b[2];
      ASSERT_EQ(::pipe2(a, O_CLOEXEC), 0);
      ASSERT_EQ(::pipe2(b, O_CLOEXEC), 0);
      zr_in = a[0];
      zr_out = b[1];
      caller = b[0];  // read; writes go to a[1]
      to_close[n_close++] = a[1];
      to_close[n_close++] = a[0];
      to_close[n_close++] = b[1];
      break;
    }
    case Channel::pty: {
      const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      ASSERT_GE(master, 0);
      ASSERT_EQ(::grantpt(master), 0);
      ASSERT_EQ(::unlockpt(master), 0);
      const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
      ASSERT_GE(slave, 0);
      zr_in = zr_out = slave;
      caller = master;
      to_close[n_close++] = slave;
      break;
    }
    case Channel::serial: {
      // a pty stands for the serial line of COM2
      caller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      ASSERT_GE(caller, 0);
      ASSERT_EQ(::grantpt(caller), 0);
      ASSERT_EQ(::unlockpt(caller), 0);
      env["QVXPORTS"] = std::string("COM2=") + ::ptsname(caller);
      // held open by the test, as a modem line stays there between the
      // notice's close and the door's open (a pty's last close hangs it up)
      line_kept = ::open(::ptsname(caller), O_RDWR | O_NOCTTY | O_CLOEXEC);
      ASSERT_GE(line_kept, 0);
      stdio_apart(zr_in, zr_out, stdout_reader);
      to_close[n_close++] = zr_in;
      to_close[n_close++] = zr_out;
      break;
    }
    case Channel::socket_stdio:
    case Channel::inherited_socket: {
      int s[2];
      ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s), 0);
      caller = s[0];
      to_close[n_close++] = s[1];
      if (c.caller == Channel::socket_stdio) {
        zr_in = zr_out = s[1];
      } else {
        extra.emplace_back(s[1], 5);
        stdio_apart(zr_in, zr_out, stdout_reader);
        to_close[n_close++] = zr_in;
        to_close[n_close++] = zr_out;
      }
      break;
    }
    case Channel::listening: {
      options.push_back("-C127.0.0.1:" + std::to_string(listening_port(listener)));
      stdio_apart(zr_in, zr_out, stdout_reader);
      to_close[n_close++] = zr_in;
      to_close[n_close++] = zr_out;
      break;
    }
  }
  int writer = c.caller == Channel::pipes ? to_close[0] : caller;
  // A descriptor zr was handed without close-on-exec that is no channel:
  // it must not reach the door.
  const int stray = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  extra.emplace_back(stray, 9);

  Board board(f.args(c.door_type, {"--exit", "7"}, options), f.env(env), f.root.path(), zr_in, zr_out, extra);
  for (int k = 0; k < n_close; ++k) {
    if (to_close[k] != writer) ::close(to_close[k]);
  }
  ::close(stray);
  if (c.caller == Channel::listening) {
    caller = writer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(caller, 0);
  }

  std::string got;
  read_until(caller, "FDS ", got);
  read_until(caller, "\r\n", got);
  const auto hello = got.find("HELLO ");
  ASSERT_NE(hello, std::string::npos) << got << "; zr: " << (board.wait(), board.err);
  EXPECT_NE(got.find("HELLO JOHN Q PUBLIC\r\n"), std::string::npos) << got;
  if (!c.console_on_stdout) {
    EXPECT_EQ(hello, 0u) << "zr's console reached the caller: " << got;
  } else if (stdout_reader < 0) {
    // zr's screen and the door share the line: the screen comes first, whole
    EXPECT_NE(got.substr(0, hello).find("Thank you for using"), std::string::npos)
        << "zr's console came after the door's greeting: " << got;
  }
  // The descriptors: standard ones, and the socket the drop file names.
  const auto fds_at = got.find("FDS ");
  const std::string fds = got.substr(fds_at + 4, got.find("\r\n", fds_at) - fds_at - 4);
  std::string expected = c.fds;
  if (const auto n = expected.find('N'); n != std::string::npos) {
    const auto last = fds.rfind(' ');
    expected.replace(n, 1, fds.substr(last + 1));
    EXPECT_GT(std::stoi(fds.substr(last + 1)), 2) << fds;
  }
  EXPECT_EQ(fds, expected);

  // 8-bit clean both ways, then the door is told to end.
  std::string echo;
  const std::string bytes = all_bytes();
  send_all(writer, bytes);
  read_until(caller, std::string(1, '\xFF'), echo);
  EXPECT_EQ(echo, bytes);
  send_all(writer, "~quit~");
  EXPECT_EQ(board.wait(), 7) << board.err;
  EXPECT_TRUE(f.out_empty()) << "the door's files were left behind";
  if (stdout_reader >= 0) {
    std::string console;
    read_until(stdout_reader, "\x01\x02\x03", console);  // to the end
    EXPECT_EQ(console.find("HELLO"), std::string::npos) << "the door spoke on zr's standard output";
    ::close(stdout_reader);
  }
  ::close(caller);
  if (writer != caller) ::close(writer);
  if (listener >= 0) ::close(listener);
  if (line_kept >= 0) ::close(line_kept);
}

INSTANTIATE_TEST_SUITE_P(
    EveryChannel, LaunchChannel,
    ::testing::Values(
        // a board that connects the caller to zr's standard I/O (a pipe pair, a pty,
        // a socket): DOOR32.SYS names a loopback socket zr bridges; the door's
        // own standard input and output are /dev/null
        Channel{"StdioPipesBridged", "DOOR32.SYS", "stdio", "", Channel::pipes, "0 1 2 N", false},
        Channel{"StdioPtyBridged", "DOOR32.SYS", "stdio", "", Channel::pty, "0 1 2 N", false},
        Channel{"StdioSocketBridged", "DOOR32.SYS", "stdio", "", Channel::socket_stdio, "0 1 2 N", false},
        // the sysop at the console: the door gets zr's own standard I/O, after zr's screen
        Channel{"Local", "DOOR32.SYS", "local", "", Channel::pipes, "0 1 2", true},
        // BBSDEV.DRP says stdio: the door gets zr's standard I/O itself
        Channel{"StdioInherited", "BBSDEV.DRP", "stdio", "", Channel::pipes, "0 1 2", false},
        // the board's socket on descriptor 5: the door inherits it, zr copies nothing
        Channel{"SocketInherited", "BBSDEV.DRP", "socket", "5", Channel::inherited_socket, "0 1 2 5", true},
        Channel{"SocketInheritedDoor32", "DOOR32.SYS", "socket", "5", Channel::inherited_socket, "0 1 2 5", true},
        // a board that listens for its door: zr connects, the door inherits the connection
        Channel{"ListeningBoard", "DOOR32.SYS", "local", "", Channel::listening, "0 1 2 N", true},
        // a serial caller on COM2 (QVXPORTS): zr opens the line, DOOR32.SYS names its handle
        Channel{"SerialLine", "DOOR32.SYS", "serial", "COM2", Channel::serial, "0 1 2 N", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// A caller on pipes as zr's standard I/O.
struct CallerPipes {
  int zr_in = -1, zr_out = -1;  // zr's ends, closed once zr has them
  int to_zr = -1, from_zr = -1;
  CallerPipes() {
    int a[2], b[2];
    EXPECT_EQ(::pipe2(a, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(b, O_CLOEXEC), 0);
    zr_in = a[0];
    to_zr = a[1];
    zr_out = b[1];
    from_zr = b[0];
  }
  void started() {
    ::close(zr_in);
    ::close(zr_out);
  }
  void hang_up() {
    ::close(to_zr);
    ::close(from_zr);
    to_zr = from_zr = -1;
  }
  ~CallerPipes() {
    if (to_zr >= 0) hang_up();
  }
};

bool gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// What ends the call, and the exit code zr gives back: the door's own, or
// 128 and the signal its group got.
struct Ending {
  const char* name;
  const char* door_type;          // DOOR32.SYS: bridged; BBSDEV.DRP: stdio inherited
  std::vector<std::string> door;  // the test door's options
  int logoff_in = 0;              // seconds the input leaves the caller; 0: no limit
  enum By { deadline, hang_up, sigterm, sigint, quit } by;
  int exit_code;
  bool door_sys = false;  // the caller from a DOOR.SYS whose line 18 gives the seconds (logoff_in), line 19 an hour
};

class LaunchEnding : public ::testing::TestWithParam<Ending> {};

TEST_P(LaunchEnding, TheDoorAndItsGroupEnd) {
  const Ending e = GetParam();
  Folders f;
  std::vector<std::string> args = f.args(e.door_type, e.door);
  if (e.door_sys) {
    write_file(f.in / "DOOR.SYS", "COM0:STDIO\r\n38400\r\n8\r\n3\r\n38400\r\nY\r\nN\r\nY\r\nN\r\nJane Doe\r\n"
                                  "Portland, OR\r\n503-555-0100\r\n503-555-0101\r\npw\r\n50\r\n12\r\n12/20/26\r\n" +
                                      std::to_string(e.logoff_in) + "\r\n60\r\nGR\r\n25\r\n");
    std::replace(args.begin(), args.end(), std::string("-FBBSDEV.DRP"), std::string("-FDOOR.SYS"));
  } else {
    write_file(f.in / "BBSDEV.DRP", bbsdev("stdio", "", e.logoff_in > 0 ? utc_in(e.logoff_in) : ""));
  }
  CallerPipes caller;
  Board board(args, f.env(), f.root.path(), caller.zr_in, caller.zr_out);
  caller.started();
  std::string got;
  const bool silent = std::find(e.door.begin(), e.door.end(), "--silent") != e.door.end();
  const bool forks = std::find(e.door.begin(), e.door.end(), "--fork") != e.door.end();
  if (!silent) read_until(caller.from_zr, "FDS ", got);
  // the child of a door that forks has written its pid once the door greets,
  // or (a silent door) soon after it starts
  pid_t child = 0;
  if (forks) {
    for (int k = 0; k < 200 && child == 0; ++k) {
      if (fs::exists(f.out / "child.pid")) child = std::atoi(read_file(f.out / "child.pid").c_str());
      if (child == 0) std::this_thread::sleep_for(20ms);
    }
    ASSERT_GT(child, 0);
  }
  if (silent) {
    for (int k = 0; k < 1000 && !fs::exists(f.out / "silent.started"); ++k) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(fs::exists(f.out / "silent.started")) << "the door did not start";
  }
  switch (e.by) {
    case Ending::deadline:
      break;
    case Ending::hang_up:
      caller.hang_up();
      break;
    case Ending::sigterm:
      ::kill(board.pid(), SIGTERM);
      break;
    case Ending::sigint:
      ::kill(board.pid(), SIGINT);
      break;
    case Ending::quit:
      send_all(caller.to_zr, "~quit~");
      break;
  }
  EXPECT_EQ(board.wait(), e.exit_code) << board.err;
  if (forks) {
    EXPECT_TRUE(gone(child)) << "the door's child " << child << " was left running";
  }
  EXPECT_FALSE(fs::exists(f.out / "DOOR32.SYS") || fs::exists(f.out / "BBSDEV.DRP"));
}

INSTANTIATE_TEST_SUITE_P(
    DeadlineHangUpSignals, LaunchEnding,
    ::testing::Values(
        // the caller's time (BBSDEV.DRP's logoff 2 s away): SIGHUP, and SIGKILL
        // 10 s later for a door that ignores it
        Ending{"Deadline", "DOOR32.SYS", {"--silent"}, 2, Ending::deadline, 128 + SIGHUP},
        // DOOR.SYS line 18's seconds, not line 19's hour
        Ending{"DeadlineInSeconds", "DOOR32.SYS", {"--silent"}, 2, Ending::deadline, 128 + SIGHUP, true},
        Ending{"DeadlineIgnored", "DOOR32.SYS", {"--silent", "--ignore-hup"}, 2, Ending::deadline, 128 + SIGKILL},
        // the caller's side closes: the door's socket drops (the door sees its end
        // and exits), and the group gets SIGHUP
        Ending{"HangUpBridgedDoorSeesTheDrop", "DOOR32.SYS", {"--ignore-hup", "--exit", "5"}, 0, Ending::hang_up, 5},
        Ending{"HangUpBridged", "DOOR32.SYS", {"--silent"}, 0, Ending::hang_up, 128 + SIGHUP},
        Ending{"HangUpStdioInherited", "BBSDEV.DRP", {"--silent"}, 0, Ending::hang_up, 128 + SIGHUP},
        // signals to zr reach the door's group; zr exits with the door's status
        Ending{"SigtermPassedOn", "DOOR32.SYS", {"--silent", "--fork"}, 0, Ending::sigterm, 128 + SIGTERM},
        Ending{"SigintPassedOn", "BBSDEV.DRP", {"--silent"}, 0, Ending::sigint, 128 + SIGINT},
        // a door that forks and exits: its child gets SIGHUP, zr gives the door's code
        Ending{"ChildOfAnEndedDoor", "DOOR32.SYS", {"--fork", "--exit", "3"}, 0, Ending::quit, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// A run whose caller is on pipes, the door's words given; the door's
// greeting read to its descriptor line, then "~quit~".
struct PipedRun {
  Folders f;
  std::string greeting;
  int code = -1;
  std::string err;
  void run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
    CallerPipes caller;
    Board board(args, f.env(env), f.root.path(), caller.zr_in, caller.zr_out);
    caller.started();
    read_until(caller.from_zr, "FDS ", greeting);
    read_until(caller.from_zr, "\r\n", greeting);
    if (greeting.find("HELLO") != std::string::npos) send_all(caller.to_zr, "~quit~");
    code = board.wait();
    err = board.err;
  }
  std::string error_log() const { return read_file(f.err / "ERRORS.QVX"); }
};

// The faults: nothing started, the files the conversion wrote removed, a
// line on standard error naming what failed, one in ERRORS.QVX.
struct Fault {
  const char* name;
  std::vector<std::string> door;  // after "--"; "{door}" the test door, "{plain}" a file that is no program
  std::vector<std::string> options;
  bool input;  // the drop file is there
  int exit_code;
  std::vector<std::string> on_stderr;
  const char* logged;
};

class LaunchFault : public ::testing::TestWithParam<Fault> {};

TEST_P(LaunchFault, NothingStartedNothingLeft) {
  const Fault c = GetParam();
  PipedRun r;
  if (c.input) write_file(r.f.in / "BBSDEV.DRP", bbsdev("stdio", ""));
  write_file(r.f.root / "plain", "not a program\n");
  ::chmod((r.f.root / "plain").c_str(), 0644);
  int listener = -1;
  const int closed_port = listening_port(listener);
  ::close(listener);  // nothing listens there now
  std::vector<std::string> args{"--run", "DOOR32.SYS", r.f.in.string(), r.f.out.string(), "-FBBSDEV.DRP"};
  for (std::string o : c.options) {
    if (o == "-C{port}") o = "-C127.0.0.1:" + std::to_string(closed_port);
    args.push_back(o);
  }
  for (std::string w : c.door) {
    if (w == "{door}") w = ZR_TEST_DOOR;
    if (w == "{plain}") w = (r.f.root / "plain").string();
    args.push_back(w);
  }
  r.run(args);
  EXPECT_EQ(r.code, c.exit_code) << r.err;
  EXPECT_EQ(r.greeting.find("HELLO"), std::string::npos) << "the door was started: " << r.greeting;
  EXPECT_TRUE(r.f.out_empty()) << "files were left in the output folder";
  for (std::string text : c.on_stderr) {
    if (text == "{port}") text = "port " + std::to_string(closed_port);
    if (text == "{plain}") text = (r.f.root / "plain").string();
    EXPECT_NE(r.err.find(text), std::string::npos) << text << " not in: " << r.err;
  }
  EXPECT_NE(r.error_log().find(c.logged), std::string::npos) << r.error_log();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LaunchFault,
    ::testing::Values(Fault{"ProgramMissing",
                            {"--", "/no/such/door"},
                            {},
                            true,
                            127,
                            {"/no/such/door", "no such file"},
                            "Door Program Not Found"},
                      Fault{"ProgramNotInPath",
                            {"--", "no-such-door-anywhere"},
                            {},
                            true,
                            127,
                            {"no-such-door-anywhere"},
                            "Door Program Not Found"},
                      Fault{"NotExecutable",
                            {"--", "{plain}"},
                            {},
                            true,
                            126,
                            {"{plain}", "permission denied"},
                            "Door Program Not Executable"},
                      // a board that listens for its door, but nothing listens: host and port named
                      Fault{"NothingListens",
                            {"--", "{door}"},
                            {"-C{port}"},
                            true,
                            1,
                            {"127.0.0.1", "{port}"},
                            "Cannot Connect To The Board"},
                      Fault{"NoProgramAfterTheDashes", {}, {}, true, 1, {"--run starts the door"}, "No Door Program"},
                      // a conversion that fails starts nothing
                      Fault{"ConversionFails", {"--", "{door}"}, {}, false, 1, {"BBSDEV.DRP"}, "Cannot Locate"}),
    [](const auto& info) { return std::string(info.param.name); });

// After the door, the files written for it go (they hold the caller's
// password); QVXKEEP=Y keeps them as the door left them.
TEST(Launch, FilesRemovedUnlessKept) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "QVXKEEP=Y" : "QVXKEEP unset");
    PipedRun r;
    write_file(r.f.in / "BBSDEV.DRP", bbsdev("stdio", ""));
    std::map<std::string, std::string> env;
    if (keep) env["QVXKEEP"] = " y ";
    r.run(r.f.args("BBSDEV.DRP", {"--change"}), env);
    EXPECT_EQ(r.code, 0) << r.err;
    ASSERT_NE(r.greeting.find("HELLO JOHN Q PUBLIC"), std::string::npos) << r.greeting;
    if (keep) {
      const std::string kept = read_file(r.f.out / "BBSDEV.DRP");
      EXPECT_NE(kept.find("changed by the door"), std::string::npos) << kept;
    } else {
      EXPECT_TRUE(r.f.out_empty());
    }
    EXPECT_TRUE(fs::exists(r.f.in / "BBSDEV.DRP")) << "what the run read is the board's";
  }
}

// The words after "--" reach the door as given (case, blanks, marks of
// their own), with {file}, {dir} and {node}; BBSDEV_DRP names the file.
TEST(Launch, ArgumentsAsGivenAndTheirMarks) {
  PipedRun r;
  write_file(r.f.in / "BBSDEV.DRP", bbsdev("stdio", ""));
  r.run(r.f.args("BBSDEV.DRP", {"--args", "--env", "BBSDEV_DRP", "Mixed Case  two blanks", "-d", "{file}", "dir={dir}",
                                "n{node}", "{other}"}));
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string out = r.f.out.string();
  for (const std::string& line :
       std::vector<std::string>{"ARG Mixed Case  two blanks", "ARG -d", "ARG " + out + "/BBSDEV.DRP", "ARG dir=" + out,
                                "ARG n1", "ARG {other}", "ENV " + out + "/BBSDEV.DRP"}) {
    EXPECT_NE(r.greeting.find(line + "\r\n"), std::string::npos) << line << " not in: " << r.greeting;
  }
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// --check --run: the conversion's checks, whether the program can be
// started, and the channel the door would get; nothing written, nothing started.
TEST(Launch, CheckNamesTheProgramAndTheChannel) {
  // a socket open in this process, as the board hands one to zr, and a
  // descriptor number open nowhere
  int board[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, board), 0);
  const std::string open_fd = std::to_string(board[1]);
  int closed[2];
  ASSERT_EQ(::pipe2(closed, O_CLOEXEC), 0);
  ::close(closed[0]);
  ::close(closed[1]);
  const std::string closed_fd = std::to_string(closed[0]);
  struct Case {
    const char* comm;
    std::string parameter;  // BBSDEV.DRP line 3
    const char* door_type;
    std::string program;
    int exit_code;
    std::vector<std::string> lines;
  } cases[] = {
      {"stdio",
       "",
       "DOOR32.SYS",
       ZR_TEST_DOOR,
       0,
       {std::string("ok    door: ") + ZR_TEST_DOOR + " can be executed",
        "ok    channel: door32.sys line 2: a loopback socket bridged to standard I/O"}},
      {"stdio",
       "",
       "BBSDEV.DRP",
       ZR_TEST_DOOR,
       0,
       {"ok    channel: the caller on zr's standard input and output, inherited"}},
      {"socket", open_fd, "DOOR32.SYS", ZR_TEST_DOOR, 0, {"ok    channel: the board's socket " + open_fd + ", inherited"}},
      // the run refuses a socket that is not open in zr: so does the check
      {"socket",
       closed_fd,
       "DOOR32.SYS",
       ZR_TEST_DOOR,
       1,
       {"FAIL  channel: the caller's socket " + closed_fd + " is not open in zr; the board must start zr with the "
        "caller's socket open on that descriptor"}},
      {"local",
       "",
       "DOOR32.SYS",
       "/no/such/door",
       1,
       {"FAIL  door: cannot start the door /no/such/door: no such file; give its full path after \"--\"",
        "ok    channel: a local call: zr's own standard input and output"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.comm) + " " + c.door_type);
    Folders f;
    write_file(f.in / "BBSDEV.DRP", bbsdev(c.comm, c.parameter));
    test::InProcessRun zr;
    for (const auto& [k, v] : f.env()) zr.env.set(k, v);
    EXPECT_EQ(zr.command({"--check", "--run", c.door_type, f.in.string(), f.out.string(), "-FBBSDEV.DRP", "--",
                          c.program, "{file}"}),
              c.exit_code)
        << zr.screen;
    for (const std::string& line : c.lines)
      EXPECT_NE(zr.screen.find(line + "\n"), std::string::npos) << line << "\n" << zr.screen;
    EXPECT_TRUE(f.out_empty());
  }
  ::close(board[0]);
  ::close(board[1]);
}

}  // namespace
}  // namespace zr

namespace zr {
namespace {

// A program named by a path relative to the folder zr runs in, or through
// PATH, is found there although the door starts in the output folder.
TEST(Launch, ProgramRelativeToZrsFolderOrOnPath) {
  for (const bool on_path : {false, true}) {
    SCOPED_TRACE(on_path ? "on PATH" : "./bin/door");
    PipedRun r;
    write_file(r.f.in / "BBSDEV.DRP", bbsdev("stdio", ""));
    fs::create_directories(r.f.root / "bin");
    fs::create_symlink(ZR_TEST_DOOR, r.f.root / "bin" / "door");
    std::vector<std::string> args = r.f.args("BBSDEV.DRP", {});
    args[args.size() - 1] = on_path ? "door" : "./bin/door";
    r.run(args, on_path ? std::map<std::string, std::string>{{"PATH", "/no/such:bin:/usr/bin"}}
                        : std::map<std::string, std::string>{});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.greeting.find("HELLO JOHN Q PUBLIC"), std::string::npos) << r.greeting;
  }
}

}  // namespace
}  // namespace zr
