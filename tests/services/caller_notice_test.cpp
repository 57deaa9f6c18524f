// The notice to a remote caller: the four transmissions, when they are sent,
// and the notice on a pseudo-terminal standing in for the caller's line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/serial_posix.hpp"
#include "services/services_support.hpp"

namespace zr::test {
namespace {

namespace sys = pcboard_sys14;

const char* const kTitle = "\r\nThe Pelorix v3.1 Online!\r\n";              // 1 empty line, title
const char* const kSupport1 = "Drop files for every door, from one PCBoard-style host.\r\n";  // 2
const char* const kSupport2 = "Questions about this program go to your system operator.\r\n";  // 3
const char* const kLastLine = "\r\n";                                       // 4 empty line

std::string whole_notice() { return std::string(kTitle) + kSupport1 + kSupport2 + kLastLine; }

TEST(CallerNotice, RemoteCallOpensSendsFourTextsAndCloses) {
  SampleBbs bbs;  // a remote call on COM2 at 2400
  RecordingSerialPort port;
  ASSERT_EQ(bbs.run("FORCE", port), 0) << bbs.screen;
  const std::vector<std::string> expected = {
      "open 2",
      std::string("send ") + kTitle,
      std::string("send ") + kSupport1,
      std::string("send ") + kSupport2,
      std::string("send ") + kLastLine,
      "close",
  };
  EXPECT_EQ(port.calls, expected);
}

TEST(CallerNotice, PortNumberIsTheLastCharacterOfThePort) {
  struct Case {
    const char* digit;
    const char* open;
  } cases[] = {{"1", "open 1"}, {"4", "open 4"}, {"0", "open 0"}, {"5", "open 5"}, {"X", "open 0"}};
  for (const auto& c : cases) {
    SampleBbs bbs;
    bbs.set_pcboard_sys(sys::port_digit, c.digit);
    RecordingSerialPort port;
    ASSERT_EQ(bbs.run("FORCE", port), 0) << c.digit;
    ASSERT_EQ(port.calls.size(), 6u) << c.digit;
    EXPECT_EQ(port.calls.front(), c.open) << c.digit;
  }
}

TEST(CallerNotice, LocalLoginSendsNothing) {
  SampleBbs bbs;
  bbs.set_pcboard_sys(sys::connect_speed, "Local");
  RecordingSerialPort port;
  ASSERT_EQ(bbs.run("FORCE", port), 0);
  EXPECT_TRUE(port.calls.empty());
}

TEST(CallerNotice, PrintsNothingOnTheConsole) {
  SampleBbs remote;
  RecordingSerialPort port;
  remote.run("FORCE", port);
  SampleBbs local;
  local.set_pcboard_sys(sys::connect_speed, "Local");
  local.run("FORCE");
  // the notice leaves no trace: the screen is that of a local login
  EXPECT_EQ(remote.screen.find("Pelorix v3.1 Online"), std::string::npos);
  EXPECT_EQ(remote.screen.find("Questions about"), std::string::npos);
  EXPECT_EQ(remote.screen, local.screen);
}

void expect_same_line(const termios& a, const termios& b) {
  EXPECT_EQ(a.c_iflag, b.c_iflag);
  EXPECT_EQ(a.c_oflag, b.c_oflag);
  EXPECT_EQ(a.c_cflag, b.c_cflag);
  EXPECT_EQ(a.c_lflag, b.c_lflag);
  EXPECT_EQ(::cfgetispeed(&a), ::cfgetispeed(&b));
  EXPECT_EQ(::cfgetospeed(&a), ::cfgetospeed(&b));
  for (std::size_t i = 0; i < NCCS; ++i) EXPECT_EQ(a.c_cc[i], b.c_cc[i]) << "c_cc " << i;
}

TEST(CallerNoticeOnALine, RemoteCallOnCom2GreetsTheCallerAndLeavesTheLineAsFound) {
  Pty pty;
  const termios host = pty.set_host_line(/*hangup_on_close=*/false);
  SampleBbs bbs;
  bbs.env.set("QVXPORTS", "COM1=/dev/null;COM2=" + pty.slave_name());
  PosixSerialPort port(bbs.env);
  ASSERT_EQ(bbs.run("FORCE", port), 0) << bbs.screen;
  // CR LF as sent, though the host left output processing on
  EXPECT_EQ(pty.received(), whole_notice());
  expect_same_line(pty.line(), host);
  EXPECT_EQ(bbs.door_sys().at(0), "COM2:");
}

TEST(CallerNoticeOnALine, ClosingNeverLeavesTheLineToHangUp) {
  Pty pty;
  const termios host = pty.set_host_line(/*hangup_on_close=*/true);
  SampleBbs bbs;
  bbs.env.set("QVXPORTS", "COM2=" + pty.slave_name());
  PosixSerialPort port(bbs.env);
  ASSERT_EQ(bbs.run("FORCE", port), 0);
  EXPECT_EQ(pty.received(), whole_notice());
  termios expected = host;
  expected.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
  expect_same_line(pty.line(), expected);
}

TEST(CallerNoticeOnALine, NothingForALocalCallOrAPortOutsideCom1ToCom4) {
  struct Case {
    const char* what;
    const char* connect_speed;
    const char* port_digit;
    const char* door_sys_port;
  } cases[] = {
      {"local login", "Local", "2", "COM0:"},
      {"port digit 0", "2400", "0", "COM0:"},
      {"port digit 5", "2400", "5", "COM5:"},
  };
  for (const auto& c : cases) {
    Pty pty;
    // hang-up on close set: a line zr does not open keeps it
    const termios host = pty.set_host_line(true);
    SampleBbs bbs;
    // every name a stray port number could reach points at the caller's line
    const std::string line = pty.slave_name();
    bbs.env.set("QVXPORTS", "COM0=" + line + ";COM2=" + line + ";COM5=" + line);
    bbs.set_pcboard_sys(sys::connect_speed, c.connect_speed);
    bbs.set_pcboard_sys(sys::port_digit, c.port_digit);
    PosixSerialPort port(bbs.env);
    EXPECT_EQ(bbs.run("FORCE", port), 0) << c.what << bbs.screen;
    EXPECT_EQ(pty.received(), "") << c.what;
    expect_same_line(pty.line(), host);
    EXPECT_EQ(bbs.door_sys().at(0), c.door_sys_port) << c.what;
  }
}

TEST(CallerNoticeOnALine, AMissingDeviceSendsNothingAndTheRunGoesOn) {
  SampleBbs bbs;
  bbs.env.set("QVXPORTS", "COM2=" + (bbs.d / "no-such-tty").string());
  PosixSerialPort port(bbs.env);
  EXPECT_EQ(bbs.run("FORCE", port), 0) << bbs.screen;
  EXPECT_EQ(bbs.door_sys().size(), 52u);
  // a plain file is no serial line: it is neither written nor created
  write_file(bbs.d / "plain", "");
  bbs.env.set("QVXPORTS", "COM2=" + (bbs.d / "plain").string());
  PosixSerialPort port2(bbs.env);
  EXPECT_EQ(bbs.run("FORCE", port2), 0);
  EXPECT_EQ(read_file(bbs.d / "plain"), "");
  EXPECT_FALSE(fs::exists(bbs.d / "no-such-tty"));
}

// The environment of a run of the built zr on the sample BBS.
std::map<std::string, std::string> run_env(const SampleBbs& bbs) {
  return {{"QVXDRIVES", bbs.env.value("QVXDRIVES")}, {"QVXIN", "C:\\PCB"}, {"QVXOUT", "D:\\"}, {"QVXERR", "D:\\"}};
}

// The sample BBS, its caller on COM2, which is the pseudo-terminal.
std::map<std::string, std::string> notice_env(const SampleBbs& bbs, const Pty& pty) {
  std::map<std::string, std::string> env = run_env(bbs);
  env["QVXPORTS"] = "COM2=" + pty.slave_name();
  return env;
}

TEST(CallerNoticeOnALine, TheBuiltProgramGreetsTheCallerOnTheSampleBbs) {
  Pty pty;
  const termios host = pty.set_host_line(false);
  SampleBbs bbs;
  ProcessResult r = run_zr({"FORCE"}, notice_env(bbs, pty), bbs.d.path());
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pty.received(), whole_notice());
  expect_same_line(pty.line(), host);
  EXPECT_EQ(r.out.find("Online"), std::string::npos);  // nothing of it on the console
}

// The built zr started as a child process, its output thrown away, left
// running for the test to signal. With `background` the child is a session
// whose controlling terminal is `tty` and zr runs in a process group of its
// own, in the background of that terminal, as a batch file's `zr &` would;
// the child then exits with zr's exit code, or 99 when zr was stopped.
pid_t start_zr(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
               const fs::path& cwd, const std::string& tty = {}) {
  ZrExec exec(args, env);
  const std::string dir = cwd.string();
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (!tty.empty()) {
      ::setsid();
      if (::open(tty.c_str(), O_RDWR) < 0) ::_exit(127);  // the session's controlling terminal
      const pid_t run = ::fork();
      if (run == 0) {
        ::setpgid(0, 0);  // a background group of that terminal
        ::execve(ZR_BINARY, exec.argv(), exec.envp());
        ::_exit(127);
      }
      int status = 0;
      ::waitpid(run, &status, WUNTRACED);
      if (WIFSTOPPED(status)) {
        ::kill(run, SIGKILL);
        ::_exit(99);
      }
      ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 98);
    }
    ::execve(ZR_BINARY, exec.argv(), exec.envp());
    ::_exit(127);
  }
  ::close(null);
  return pid;
}

int exit_code_of(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A signal while the notice waits on a line that takes no bytes ends the
// run as a failure: the line gets the host's settings back, the error log
// says "Run Interrupted", no drop file is written, nothing is left behind.
TEST(CallerNoticeOnALine, ASignalDuringAStalledNoticeEndsTheRunAndGivesTheLineBack) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(::strsignal(signal));
    Pty pty;
    const termios host = pty.set_host_line(false);
    pty.stop_output(true);
    SampleBbs bbs;
    const pid_t zr = start_zr({"FORCE"}, notice_env(bbs, pty), bbs.d.path());
    ASSERT_GT(zr, 0);
    ::usleep(300 * 1000);  // well inside the notice's two seconds of patience
    ::kill(zr, signal);
    EXPECT_EQ(exit_code_of(zr), 1);
    pty.stop_output(false);

    expect_same_line(pty.line(), host);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(bbs.d.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ERRORS.QVX"}) << "no drop file, no temporary file";
    const std::vector<std::string> log = crlf_lines(read_file(bbs.d / "ERRORS.QVX"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(22), "Run Interrupted");
  }
}

// A run that waits for another program's lock on a record file or on the
// error log still ends on a signal, as a failure: the wait is given up,
// never resumed for good.
TEST(CallerNoticeOnALine, ASignalEndsARunWaitingForALock) {
  const struct {
    const char* door_type;
    const char* locked;  // in the door's folder, held by another program
    const char* logged;  // the log line afterwards, empty: none could be written
  } cases[] = {
      {"PCB14", "USERS", "Run Interrupted"},
      {"NOSUCH", "ERRORS.QVX", ""},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.locked);
    SampleBbs bbs;
    write_file(bbs.d / t.locked, "");
    const int held = ::open((bbs.d / t.locked).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const pid_t zr = start_zr({t.door_type}, run_env(bbs), bbs.d.path());
    ASSERT_GT(zr, 0);
    ::usleep(300 * 1000);  // at the lock by now
    ::kill(zr, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 300 && ended == 0; ++i) {
      ended = ::waitpid(zr, &status, WNOHANG);
      if (ended == 0) ::usleep(10 * 1000);
    }
    if (ended == 0) {
      ::kill(zr, SIGKILL);
      exit_code_of(zr);
      ADD_FAILURE() << "the run still waits for the lock three seconds after the signal";
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    }
    ::close(held);
    const std::vector<std::string> log = crlf_lines(read_file(bbs.d / "ERRORS.QVX"));
    if (*t.logged == '\0') {
      EXPECT_TRUE(log.empty());
    } else {
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].substr(22), t.logged);
    }
  }
}

// The port is the controlling terminal of a run in the background: setting
// the line's modes must not stop the run (SIGTTOU), it ends as usual.
TEST(CallerNoticeOnALine, ARunInTheBackgroundOfItsPortIsNeverStopped) {
  Pty pty;
  const termios host = pty.set_host_line(false);
  SampleBbs bbs;
  const pid_t session = start_zr({"FORCE"}, notice_env(bbs, pty), bbs.d.path(), pty.slave_name());
  ASSERT_GT(session, 0);
  EXPECT_EQ(exit_code_of(session), 0) << "99: the run was stopped";
  EXPECT_EQ(pty.received(), whole_notice());
  expect_same_line(pty.line(), host);
  EXPECT_TRUE(fs::exists(bbs.d / "DOOR.SYS"));
}

}  // namespace
}  // namespace zr::test
