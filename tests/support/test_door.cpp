// A door of the tests' own, started by zr --run. It reads its DOOR32.SYS or
// BBSDEV.DRP (the file given with --file, else the one in its working
// folder), greets the caller by name on the descriptor or the standard
// streams the file names, reports its open descriptors, then echoes what it
// reads until the caller's end closes or "~quit~" comes, and exits with the
// code given. A terminal it is given is made raw, as door kits do.
//
//   --file PATH     the drop file to read
//   --exit N        the exit code (0)
//   --ignore-hup    SIGHUP ignored: only SIGKILL ends it
//   --fork          a child of the door stays in its group, its pid written to child.pid
//   --silent        neither reads nor writes (but silent.started): sleeps until a signal ends it
//   --change        appends a line to its drop file before it greets
//   --args          the greeting is followed by its arguments, one "ARG <word>" line each
//   --env NAME      the greeting is followed by "ENV <value of NAME>"
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

void put(int fd, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

// The descriptors open in this process, the listing's own left out.
std::string open_descriptors() {
  DIR* d = ::opendir("/proc/self/fd");
  if (d == nullptr) return "?";
  std::vector<int> fds;
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;
    const int fd = std::atoi(e->d_name);
    if (fd != ::dirfd(d)) fds.push_back(fd);
  }
  ::closedir(d);
  std::sort(fds.begin(), fds.end());
  std::string out;
  for (int fd : fds) out += (out.empty() ? "" : " ") + std::to_string(fd);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  int code = 0;
  bool ignore_hup = false, fork_child = false, silent = false, change = false, show_args = false;
  std::vector<std::string> envs;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    if (a == "--file" && k + 1 < args.size())
      file = args[++k];
    else if (a == "--exit" && k + 1 < args.size())
      code = std::atoi(args[++k].c_str());
    else if (a == "--ignore-hup")
      ignore_hup = true;
    else if (a == "--fork")
      fork_child = true;
    else if (a == "--silent")
      silent = true;
    else if (a == "--change")
      change = true;
    else if (a == "--args")
      show_args = true;
    else if (a == "--env" && k + 1 < args.size())
      envs.push_back(args[++k]);
  }
  // What the listing sees is what zr handed over, before this door opens anything.
  const std::string fds = open_descriptors();
  if (ignore_hup) ::signal(SIGHUP, SIG_IGN);
  if (fork_child) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (;;) ::pause();
    }
    std::ofstream("child.pid") << child << "\n";
  }
  if (silent) {
    std::ofstream("silent.started") << "\n";
    for (;;) ::pause();
  }

  if (file.empty()) {
    for (const char* name : {"DOOR32.SYS", "door32.sys", "BBSDEV.DRP", "bbsdev.drp"}) {
      if (exists(name)) {
        file = name;
        break;
      }
    }
  }
  const std::vector<std::string> lines = lines_of(file);
  const bool bbsdev = file.find("BBSDEV") != std::string::npos || file.find("bbsdev") != std::string::npos;
  int in = 0, out = 1;
  std::string name = "?";
  if (bbsdev && lines.size() >= 4) {
    if (lines[1] == "socket") in = out = std::atoi(lines[2].c_str());
    name = lines[3];
  } else if (!bbsdev && lines.size() >= 7) {
    if (lines[0] == "1" || lines[0] == "2") in = out = std::atoi(lines[1].c_str());
    name = lines[6];
  }
  if (change) std::ofstream(file, std::ios::app) << "changed by the door\r\n";
  // A serial line, as door kits take it: raw, 8 bits through.
  termios line{};
  if (::tcgetattr(in, &line) == 0) {
    ::cfmakeraw(&line);
    ::tcsetattr(in, TCSANOW, &line);
  }

  std::string greeting = "HELLO " + name + "\r\nFDS " + fds + "\r\n";
  if (show_args) {
    for (const std::string& a : args) greeting += "ARG " + a + "\r\n";
  }
  for (const std::string& e : envs) {
    const char* v = std::getenv(e.c_str());
    greeting += "ENV " + std::string(v != nullptr ? v : "(unset)") + "\r\n";
  }
  put(out, greeting);

  const std::string quit = "~quit~";
  std::string tail;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put(out, std::string(buf, static_cast<std::size_t>(n)));
    tail.append(buf, static_cast<std::size_t>(n));
    if (tail.size() > quit.size()) tail.erase(0, tail.size() - quit.size());
    if (tail == quit) break;
  }
  return code;
}
