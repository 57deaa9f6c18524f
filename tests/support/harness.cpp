/*
 * Gives tests the program in two forms: run inside the test process over the real file system, or
 * forked as a child whose output comes back through pipes. In-process runs gather console text,
 * error lines and the exit code in the fields of `InProcessRun`, whose environment has to be
 * filled before the call because the drive map is read from it. A child run first builds its
 * argument and environment vectors, then forks, drains both pipes and only then reaps the child.
 * The other helpers prepare folders, files and mounts for these runs and take the folders and
 * mounts away again.
 */
#include "support/harness.hpp"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/console.hpp"
#include "platform/dos_path.hpp"
#include "run/command.hpp"
#include "run/run.hpp"

namespace zr::test {

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    path_ = fs::temp_directory_path() / ("zr-test-" + std::to_string(rd()));
    // create_directory answers false for a folder that already exists, so a number in use leads to
    // another draw; other errors throw.
    if (fs::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  // With an error_code the removal cannot throw out of the destructor; what can't be removed stays
  // behind silently.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// A file that can't be opened gives an empty string, just as an empty file does.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// "A\r\nB\r\n" gives A and B, with no empty line after the last CR LF; empty text gives no lines.
// A tail without CR LF fails the test but is still returned, so the caller can compare it.
std::vector<std::string> crlf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    auto end = bytes.find("\r\n", pos);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text ends without CR LF";
      lines.push_back(bytes.substr(pos));
      break;
    }
    std::string line = bytes.substr(pos, end - pos);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line " << lines.size() + 1;
    lines.push_back(line);
    pos = end + 2;
  }
  return lines;
}

void make_sample_bbs(const fs::path& root) {
  std::string cmd = std::string(ZR_SAMPLE_GENERATOR) + " '" + root.string() + "'";
  // A fatal assertion leaves only this function; a caller such as set_up_sample_run carries on
  // after it.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
}

TestMount TestMount::tmpfs(const fs::path& at, std::size_t bytes) {
  fs::create_directories(at);
  const std::string options = "size=" + std::to_string(bytes);
  return TestMount(at, ::mount("zr-test", at.c_str(), "tmpfs", 0, options.c_str()) == 0);
}

TestMount TestMount::bind(const fs::path& folder, const fs::path& at) {
  fs::create_directories(at);
  return TestMount(at, ::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0);
}

TestMount::~TestMount() {
  // A moved-from mount has `mounted_` false, so one object alone unmounts. MNT_DETACH takes the
  // mount out of the tree even while files on it are open.
  if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

void TestMount::fill_leaving(std::size_t free_bytes) const {
  const int fd = ::open((at_ / "FILLER").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  const std::string page(4096, 'F');
  for (;;) {
    struct statvfs st{};
    ASSERT_EQ(::statvfs(at_.c_str(), &st), 0);
    // Free space is asked anew each round because the disk gives out whole blocks. With 4096-byte
    // blocks, 12288 left and 5000 wanted: 4096 bytes go in, then 3192, which take a whole block
    // and leave 4096.
    const std::size_t left = static_cast<std::size_t>(st.f_bavail) * st.f_frsize;
    if (left <= free_bytes) break;
    const std::size_t chunk = std::min(page.size(), left - free_bytes);
    if (::write(fd, page.data(), chunk) <= 0) break;
  }
  ::close(fd);
}

int InProcessRun::run(const std::string& tail) {
  // Console text is added to what `screen` already holds, unlike in command(), which clears it
  // first.
  TextConsole console(ConsoleMode{}, [this](std::string_view b) { screen.append(b); });
  // The drive map is parsed at each call, so a changed QVXDRIVES holds from the next run on.
  PosixFileSystem files(parse_drives(env.value("QVXDRIVES")));
  errors.clear();
  CollectedLines lines(errors);
  Platform os{console, clock, env, files, serial, lines};
  exit_code = zr::run(os, tail);
  return exit_code;
}

void set_up_sample_run(InProcessRun& run, const TempDir& c, const TempDir& d) {
  make_sample_bbs(c.path());
  run.env.set("QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string());
  run.env.set("QVXIN", "C:\\PCB");
  run.env.set("QVXOUT", "D:\\");
  run.env.set("QVXERR", "D:\\");
}

int InProcessRun::command(const std::vector<std::string>& args) {
  screen.clear();
  errors.clear();
  TextConsole console(ConsoleMode{}, [this](std::string_view b) { screen.append(b); });
  PosixFileSystem files(parse_drives(env.value("QVXDRIVES")));
  CollectedLines lines(errors);
  Platform os{console, clock, env, files, serial, lines};
  exit_code = run_command(os, console, args);
  return exit_code;
}

ZrExec::ZrExec(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  for (const auto& [k, v] : env) envs_.push_back(k + "=" + v);
  // No test reaches the machine's own serial ports unless it names one.
  if (env.count("QVXPORTS") == 0) envs_.push_back("QVXPORTS=COM1=;COM2=;COM3=;COM4=");
  // Nor a configuration file of the machine's (/etc/pelorix/zr.conf) unless it names one.
  if (env.count("QVXCONF") == 0) envs_.push_back("QVXCONF=");
  // Pointers are taken only once the vector is complete: a later push_back could move the strings
  // and leave them dangling. The same holds for `args_` below.
  for (auto& e : envs_) envp_.push_back(e.data());
  envp_.push_back(nullptr);
  // By convention argv[0] is the program itself; the caller's arguments follow it.
  args_.push_back(ZR_BINARY);
  args_.insert(args_.end(), args.begin(), args.end());
  for (auto& a : args_) argv_.push_back(a.data());
  argv_.push_back(nullptr);
}

ProcessResult run_zr(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                     const fs::path& cwd) {
  // Everything the child needs is made before the fork: tests start runs
  // from several threads at once.
  ZrExec exec(args, env);
  const std::string dir = cwd.string();

  int out_pipe[2];
  int err_pipe[2];
  // A run that can't be started returns the default result, with exit code -1 and no output.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) return {};  // no other child inherits these pipes
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    return {};
  }
  pid_t pid = ::fork();
  // The copies dup2 makes on 1 and 2 lack the close-on-exec flag and survive the exec; the
  // original pipe ends close there.
  if (pid == 0) {
    ::dup2(out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    // _exit skips the exit handlers and stream buffers inherited from the test process. A folder
    // that can't be entered and a program that can't be started both end as 127.
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execve(ZR_BINARY, exec.argv(), exec.envp());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  // The parent's write ends had to be closed first: while one stays open, the reads below never
  // meet end of file.
  ProcessResult result;
  if (pid < 0) {
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    return result;
  }
  // Both pipes at once, so that neither fills while the other is read.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  int open_pipes = 2;
  char buf[4096];
  while (open_pipes > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int k = 0; k < 2; ++k) {
      // poll passes over a negative descriptor, which is how a finished pipe is kept out of later
      // rounds. Any event leads to a read, a hang-up too, since data may still be waiting.
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
      if (n > 0) {
        into[k]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[k].fd);
        fds[k].fd = -1;
        --open_pipes;
      }
    }
  }
  int status = 0;
  // Reaping comes after draining; a child blocked on a full pipe would otherwise never exit.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status and is reported as -1.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace zr::test
