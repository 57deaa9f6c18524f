/*
 * Runs an external program as a child in its own process group, watches it until the whole group
 * is gone, and supplies the program lookup, sockets and serial line that such a run needs.
 * run_door prepares the exec vectors before the fork; the child arranges descriptors and signals,
 * execs, and reports a failure over a pipe. From then on one loop reaps children, decides whether
 * the call must end, and sleeps in ppoll until a signal, traffic or a time limit. Ending means a
 * signal to the group first and SIGKILL after the grace. The group's id is the child's pid, so
 * -pid names the group.
 */
#include "platform/door_process.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/bridge.hpp"
#include "platform/interrupt.hpp"

extern char** environ;

namespace zr {

namespace {

using Clock = std::chrono::steady_clock;

// Empty on purpose: SIGCHLD is ignored by default and would not interrupt ppoll, while a caught
// signal does, even when its handler does nothing.
extern "C" void note_child(int) {}

bool executable_file(const std::string& path, int& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // A path that runs through a plain file counts as not found, so a search can treat it like a
    // missing entry.
    error = errno == ENOTDIR ? ENOENT : errno;
    return false;
  }
  // Folders usually carry the execute bit too, so access alone would accept one.
  if (S_ISDIR(st.st_mode) || ::access(path.c_str(), X_OK) != 0) {
    error = EACCES;
    return false;
  }
  return true;
}

// The argument and environment vectors, made before the fork: after it the
// child calls only what is safe there.
struct ExecVectors {
  std::vector<std::string> words, envs;
  std::vector<char*> argv, envp;
  // Both string vectors are filled completely before a pointer is taken. A later push_back could
  // move the strings, and a short string keeps its text inside the object, so earlier pointers
  // would dangle. For the same reason the object must stay in place until the exec.
  ExecVectors(const DoorStart& start) {
    words.push_back(start.program);
    words.insert(words.end(), start.args.begin(), start.args.end());
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
      const std::string entry(*e);
      bool replaced = false;
      // The "=" belongs to the comparison: a new PATH replaces "PATH=/bin" but leaves "PATHEXT=x"
      // alone.
      for (const auto& [name, value] : start.env) replaced = replaced || entry.rfind(name + "=", 0) == 0;
      if (!replaced) envs.push_back(entry);
    }
    for (const auto& [name, value] : start.env) envs.push_back(name + "=" + value);
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (std::string& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
  }
};

// Every descriptor from 3 up is made close-on-exec in the child, whatever
// zr was handed by the board, except the one the door keeps.
void close_on_exec_from(int first, int highest) {
#ifdef SYS_close_range
  if (::syscall(SYS_close_range, static_cast<unsigned>(first), ~0U, 4U /* CLOSE_RANGE_CLOEXEC */) == 0) return;
#endif
  // Fallback for a kernel or build without the call: it goes descriptor by descriptor, and numbers
  // that are not open just fail with EBADF.
  for (int fd = first; fd <= highest; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Runs between fork and exec, so it must not allocate or take locks. It never returns: either
// execve replaces the process, or the errno goes to `report` and the process exits.
[[noreturn]] void child(const DoorStart& start, ExecVectors& exec, int report, int highest, bool foreground,
                        const sigset_t& mask) {
  ::setpgid(0, 0);
  // Parent and child both set the group and the foreground, so neither depends on which of them
  // runs first. This comes before SIGTTOU is put back to its default, under which a background
  // process calling tcsetpgrp would be stopped.
  if (foreground) ::tcsetpgrp(STDIN_FILENO, ::getpid());
  if (!start.stdio) {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDIN_FILENO);
      ::dup2(null, STDOUT_FILENO);
    }
  }
  close_on_exec_from(3, highest);
  // Must follow the sweep above, which has just marked this descriptor as well.
  if (start.inherited >= 0) ::fcntl(start.inherited, F_SETFD, 0);
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  // An ignored signal stays ignored across exec, and so does the signal mask. Without this the
  // door would start with SIGPIPE ignored, as DoorSignals sets it.
  for (int s : {SIGPIPE, SIGTTOU, SIGTTIN, SIGTSTP, SIGCHLD, SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &plain, nullptr);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  int error = 0;
  if (::chdir(start.folder.c_str()) != 0) {
    error = errno;
  } else {
    ::execve(exec.argv[0], exec.argv.data(), exec.envp.data());
    error = errno;
  }
  // The pipe's write end is still close-on-exec, so the parent gets either these bytes or, after a
  // successful exec, a plain end of file.
  while (::write(report, &error, sizeof error) < 0 && errno == EINTR) {
  }
  ::_exit(127);
}

// Uses the shell's convention: exit 3 gives 3, a death by SIGKILL (9) gives 137.
int status_code(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

// zr holds its terminal's foreground: the door must have it, or it stops at
// its first read of the terminal.
bool owns_foreground() { return ::isatty(STDIN_FILENO) != 0 && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

// A serial line's carrier: a line that reports no modem status has one.
bool has_carrier(int fd) {
  int status = 0;
  if (::ioctl(fd, TIOCMGET, &status) != 0) return true;
  return (status & TIOCM_CAR) != 0;
}

// The time left, split for ppoll: 1500 ms gives 1 s and 500000000 ns. A moment already past gives
// zero, since ppoll rejects a negative time.
timespec until(Clock::time_point now, Clock::time_point at) {
  const auto left = at > now ? at - now : Clock::duration::zero();
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(left);
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left - s);
  return timespec{static_cast<time_t>(s.count()), static_cast<long>(ns.count())};
}

// The terminal of a caller bridged to the door: raw while the bridge runs
// (no echo, no line editing, 8 bits through), as it was after.
class RawTerminal {
 public:
  explicit RawTerminal(bool bridged) {
    if (!bridged || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    ::cfmakeraw(&raw);
    // Only a change that succeeded is undone by the destructor; with standard input not a
    // terminal, nothing is touched.
    active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~RawTerminal() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

// The signal dispositions and mask while the door runs, put back after.
class DoorSignals {
 public:
  // The signals are blocked before the fork, so a door that ends at once leaves its SIGCHLD
  // pending until ppoll opens the mask, and the wake-up is not lost.
  DoorSignals() {
    sigset_t block;
    sigemptyset(&block);
    for (int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&block, s);
    ::sigprocmask(SIG_BLOCK, &block, &before_);
    struct sigaction child {};
    child.sa_handler = note_child;
    sigemptyset(&child.sa_mask);
    // A door that is merely stopped or continued does not wake the loop.
    child.sa_flags = SA_NOCLDSTOP;
    ::sigaction(SIGCHLD, &child, &child_before_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &pipe_before_);
  }
  ~DoorSignals() {
    ::sigaction(SIGPIPE, &pipe_before_, nullptr);
    ::sigaction(SIGCHLD, &child_before_, nullptr);
    ::sigprocmask(SIG_SETMASK, &before_, nullptr);
  }
  DoorSignals(const DoorSignals&) = delete;
  DoorSignals& operator=(const DoorSignals&) = delete;
  // The mask zr had, which the door gets and the waits open.
  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_{};
  struct sigaction child_before_ {};
  struct sigaction pipe_before_ {};
};

ProgramFound found_in(const std::string& program, const std::string& path_variable);

}  // namespace

ProgramFound find_program(const std::string& program, const std::string& path_variable) {
  ProgramFound found = found_in(program, path_variable);
  // The door starts in the output folder: a relative path is made whole
  // from zr's own folder first.
  if (!found.path.empty() && found.path.front() != '/' && found.path.find('/') != std::string::npos) {
    char here[4096];
    // Started in /srv, "doors/x" becomes "/srv/doors/x". A bare name that was not found has no
    // slash and stays as given; if getcwd fails, the path stays relative.
    if (::getcwd(here, sizeof here) != nullptr) found.path = std::string(here) + "/" + found.path;
  }
  return found;
}

namespace {

// Walks the colon-separated folders in order and takes the first executable file. A name with a
// slash skips the search and is only checked.
ProgramFound found_in(const std::string& program, const std::string& path_variable) {
  ProgramFound found;
  if (program.empty()) {
    found.error = ENOENT;
    return found;
  }
  if (program.find('/') != std::string::npos) {
    found.path = program;
    executable_file(program, found.error);
    return found;
  }
  int first_error = ENOENT;
  std::size_t at = 0;
  for (;;) {
    const std::size_t colon = path_variable.find(':', at);
    std::string folder = path_variable.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
    // An empty element means the current folder: "/a::/b" tries /a, then ".", then /b. An empty
    // variable therefore searches the current folder alone.
    if (folder.empty()) folder = ".";
    const std::string candidate = folder + "/" + program;
    int error = 0;
    if (executable_file(candidate, error)) {
      found.path = candidate;
      return found;
    }
    // The first file that exists but cannot be executed is remembered while the search goes on,
    // since a later folder may hold a usable one. Only if none does is EACCES reported, with that
    // first path.
    if (error == EACCES && first_error == ENOENT) {
      first_error = EACCES;
      found.path = candidate;
    }
    if (colon == std::string::npos) break;
    at = colon + 1;
  }
  if (first_error == ENOENT) found.path = program;
  found.error = first_error;
  return found;
}

}  // namespace

// It also gets the errno of a failed chdir, so a missing working folder gives 127 as well.
int start_error_code(int error) { return error == ENOENT || error == ENOTDIR ? 127 : 126; }

DoorOutcome run_door(const DoorStart& start, DoorWatch& watch) {
  DoorOutcome outcome;
  ExecVectors exec(start);
  struct rlimit files {};
  // Worked out before the fork for the child's fallback sweep: a limit of 1024 gives 1023, and an
  // unlimited or very large one is capped at 65535 to keep the sweep short.
  const int highest =
      ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? static_cast<int>(files.rlim_cur) - 1 : 65535;
  const bool foreground = owns_foreground();
  // Processes the door leaves behind stay zr's to wait for.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);

  DoorSignals signals;
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    outcome.start_error = errno;
    return outcome;
  }
  // What zr has shown so far goes out before the door speaks on the same
  // line; its buffer would otherwise reach the caller when zr exits.
  std::fflush(nullptr);
  // The count before the door starts is the baseline: the loop acts only on a change from it, so
  // an earlier signal is not passed on.
  const Interrupts seen_before = interrupts();
  const pid_t pid = ::fork();
  if (pid == 0) child(start, exec, report[1], highest, foreground, signals.before());
  ::close(report[1]);
  // A copy left open here would keep the connection up after the door closed its own, and the far
  // end would not see it end.
  if (start.hand_over) ::close(start.inherited);
  if (pid < 0) {
    outcome.start_error = errno;
    ::close(report[0]);
    return outcome;
  }
  ::setpgid(pid, pid);
  if (foreground) ::tcsetpgrp(STDIN_FILENO, pid);
  int error = 0;
  ssize_t got = 0;
  // Blocks until the child has execed or failed. Zero bytes mean the exec closed the pipe; a whole
  // int is the errno of the failed step.
  while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) {
    int status = 0;
    // The failed child is reaped here because the loop that normally does so is not reached.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (foreground) ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
    outcome.start_error = error;
    outcome.status = start_error_code(error);
    return outcome;
  }

  // Built only after a successful start, so a door that fails to start leaves the terminal's
  // settings alone.
  RawTerminal raw(watch.bridge != nullptr);
  bool door_running = true;
  bool ending = false;  // SIGHUP (or the signal passed on) has gone to the group
  bool killed = false;
  int signals_seen = seen_before.count;
  std::optional<Clock::time_point> kill_at;
  std::optional<Clock::time_point> drain_until;
  const bool carrier_asked = watch.carrier && watch.caller >= 0;
  // The first call fixes the reason and starts the grace. Later calls still send their signal to
  // the group but neither change the reason nor extend the time before SIGKILL.
  auto end_call = [&](DoorEnd why, int signal) {
    if (!ending) {
      outcome.end = why;
      outcome.signal = why == DoorEnd::signal ? signal : 0;
    }
    ::kill(-pid, signal);
    if (!ending) kill_at = Clock::now() + watch.grace;
    ending = true;
  };
  // Signal 0 sends nothing and only asks whether the group exists. Members that have ended but are
  // not reaped still count, which is why the loop reaps before it asks.
  auto group_alive = [&] { return ::kill(-pid, 0) == 0; };

  for (;;) {
    // Every child that ended is waited for: the door, and what it left.
    for (;;) {
      int status = 0;
      // Takes any child, including orphans handed to zr as subreaper. Code that waits for a child
      // of its own must not run alongside this, as its status could be collected here.
      const pid_t ended = ::waitpid(-1, &status, WNOHANG);
      if (ended <= 0) break;
      if (ended == pid) {
        door_running = false;
        outcome.status = status_code(status);
      }
    }
    const Clock::time_point now = Clock::now();
    const Interrupts got_signals = interrupts();
    // Several signals between two passes show up as one change, and the last of them is sent on.
    if (got_signals.count != signals_seen) {
      signals_seen = got_signals.count;
      if (door_running || group_alive()) end_call(DoorEnd::signal, got_signals.last);
    }
    if (!ending && door_running && watch.deadline && now >= *watch.deadline) end_call(DoorEnd::deadline, SIGHUP);
    if (!ending && door_running && watch.bridge != nullptr &&
        (watch.bridge->caller_ended() || watch.bridge->caller_lost())) {
      watch.bridge->close_door_end();
      end_call(DoorEnd::hangup, SIGHUP);
    }
    // The door has ended but others of its group remain. Passing the present outcome.end keeps the
    // reason as it stands while the rest is told to go.
    if (!door_running && !ending && group_alive()) end_call(outcome.end, SIGHUP);
    if (kill_at && now >= *kill_at && !killed && group_alive()) {
      ::kill(-pid, SIGKILL);
      killed = true;
    }
    if (!door_running && !group_alive()) {
      // What the door wrote before it ended still goes to the caller, for
      // as long as the caller takes it within the grace.
      if (watch.bridge == nullptr || watch.bridge->door_ended() || watch.bridge->caller_lost()) break;
      // The first pass after the group is gone sets the drain limit and stops input from the
      // caller; later passes only check the limit.
      if (!drain_until) {
        drain_until = now + watch.grace;
        watch.bridge->stop_reading_caller();
      } else if (now >= *drain_until) {
        break;
      }
    }

    std::vector<pollfd> waits;
    if (watch.bridge != nullptr) waits = watch.bridge->waits();
    // The caller's entry, if there is one, sits right after the bridge's, so this count is also
    // its index.
    const std::size_t bridged = waits.size();
    if (watch.caller >= 0 && !ending && door_running) waits.push_back({watch.caller, POLLRDHUP, 0});
    std::optional<Clock::time_point> wake;
    auto sooner = [&wake](Clock::time_point at) {
      if (!wake || at < *wake) wake = at;
    };
    if (!ending && watch.deadline) sooner(*watch.deadline);
    if (kill_at && !killed) sooner(*kill_at);
    if (drain_until) sooner(*drain_until);
    // The loop looks again every 200 ms here, because the end of a process that is not zr's own
    // child brings no SIGCHLD.
    if (killed || (!door_running && ending)) sooner(now + std::chrono::milliseconds(200));  // the group's last exits
    if (carrier_asked && !ending) sooner(now + std::chrono::seconds(1));
    timespec left{};
    if (wake) left = until(now, *wake);
    // ppoll opens the mask and starts waiting in one step. A signal that arrived after the checks
    // above is still pending and ends the wait at once; unblocking separately would leave a gap.
    // With no limit set it waits indefinitely.
    const int ready = ::ppoll(waits.data(), waits.size(), wake ? &left : nullptr, &signals.before());
    if (ready < 0) continue;  // a signal: the loop's top sees it
    if (watch.bridge != nullptr) {
      // The bridge gets back only the entries it supplied, without the caller's.
      std::vector<pollfd> of_bridge(waits.begin(), waits.begin() + static_cast<std::ptrdiff_t>(bridged));
      watch.bridge->move(of_bridge);
    }
    const bool hung_up = bridged < waits.size() && (waits[bridged].revents & (POLLHUP | POLLRDHUP | POLLERR)) != 0;
    if (!ending && door_running && (hung_up || (carrier_asked && !has_carrier(watch.caller)))) {
      end_call(DoorEnd::hangup, SIGHUP);
    }
  }
  // Comes before `raw` is destroyed: restoring terminal settings from a background group can raise
  // SIGTTOU.
  if (foreground) ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
  return outcome;
}

// Listens on a loopback port, connects to it and accepts that connection. On success the caller
// owns both descriptors; on failure the ones opened here are closed and `error` is set.
SocketPair loopback_socket_pair() {
  SocketPair pair;
  auto failed = [&pair](int fd1, int fd2) {
    // errno is saved first, since the closes below may overwrite it.
    pair.error = errno;
    if (fd1 >= 0) ::close(fd1);
    if (fd2 >= 0) ::close(fd2);
    return pair;
  };
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return failed(-1, -1);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname then writes the choice into `at`, which
  // the connect below uses.
  at.sin_port = 0;
  socklen_t length = sizeof at;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
    return failed(listener, -1);
  }
  const int door = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (door < 0) return failed(listener, -1);
  // Connecting before accepting does not deadlock in a single thread: the kernel completes the
  // handshake and queues the connection on the listener.
  if (::connect(door, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
    const int e = errno;
    ::close(door);
    errno = e;
    return failed(listener, -1);
  }
  sockaddr_in door_at{};
  length = sizeof door_at;
  ::getsockname(door, reinterpret_cast<sockaddr*>(&door_at), &length);
  // Only the door's own connection is taken: another program of this
  // machine that connects to the port in the meantime is turned away.
  for (;;) {
    sockaddr_in peer{};
    length = sizeof peer;
    const int accepted = ::accept4(listener, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
    if (accepted < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(door);
      errno = e;
      return failed(listener, -1);
    }
    if (peer.sin_port == door_at.sin_port && peer.sin_addr.s_addr == door_at.sin_addr.s_addr) {
      pair.bridge = accepted;
      break;
    }
    ::close(accepted);
  }
  ::close(listener);
  pair.door = door;
  // Turns off the delay that gathers small writes, so single keystrokes and short prompts go out
  // at once.
  const int on = 1;
  ::setsockopt(pair.bridge, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  ::setsockopt(pair.door, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return pair;
}

// Tries the resolved addresses in order and keeps the first that connects; the caller then owns
// `fd`. If all fail, `error` is that of the last one tried.
Connection connect_tcp(const std::string& host, const std::string& port) {
  Connection c;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int e = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); e != 0) {
    // getaddrinfo has its own error codes, which are not errno values, so a fixed errno stands in
    // and the text comes from gai_strerror.
    c.error = EHOSTUNREACH;
    c.reason = ::gai_strerror(e);
    return c;
  }
  for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      c.error = errno;
      continue;
    }
    int r = 0;
    while ((r = ::connect(fd, a->ai_addr, a->ai_addrlen)) != 0 && errno == EINTR) {
    }
    if (r == 0) {
      c.fd = fd;
      // Clears what an earlier address left behind, such as a refused IPv6 attempt before IPv4
      // succeeded.
      c.error = 0;
      break;
    }
    c.error = errno;
    ::close(fd);
  }
  ::freeaddrinfo(found);
  if (c.fd < 0) c.reason = std::strerror(c.error);
  return c;
}

// A closed or never opened number makes fstat fail, so it gives false just as a plain file does.
bool open_socket(int fd) {
  struct stat st {};
  return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

int open_line(const std::string& device) {
  // Without O_NONBLOCK the open itself could wait for carrier; the flag is taken off again once
  // the line is open.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // The door reads and writes it as an ordinary, blocking line.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

void close_descriptor(int fd) {
  if (fd >= 0) ::close(fd);
}

void remove_host_file(const std::string& host_path) { ::unlink(host_path.c_str()); }

}  // namespace zr
