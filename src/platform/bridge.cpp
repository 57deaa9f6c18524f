#include "platform/bridge.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zr {

namespace {

bool is_socket(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

// A descriptor of the bridge's own onto what `fd` reaches (a pipe, a
// terminal), opened non-blocking: the board's descriptor, which other
// processes may share, keeps its flags. -1 where the system gives none.
int own_nonblocking(int fd, int access) {
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  return ::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool would_wait(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

Bridge::Bridge(int caller_in, int caller_out, int door) : door_(door) {
  const int flags = ::fcntl(door, F_GETFL);
  if (flags >= 0) ::fcntl(door, F_SETFL, flags | O_NONBLOCK);

  to_door_.to = door;
  to_door_.to_socket = true;
  to_door_.from_socket = is_socket(caller_in);
  to_door_.from = caller_in;
  if (!to_door_.from_socket) {
    if (const int own = own_nonblocking(caller_in, O_RDONLY); own >= 0) {
      to_door_.from = own;
      own_.push_back(own);
    }
  }

  to_caller_.from = door;
  to_caller_.from_socket = true;
  to_caller_.to_socket = is_socket(caller_out);
  to_caller_.to = caller_out;
  if (!to_caller_.to_socket) {
    if (const int own = own_nonblocking(caller_out, O_WRONLY); own >= 0) {
      to_caller_.to = own;
      own_.push_back(own);
    } else {
      to_caller_.capped = true;
    }
  }
}

Bridge::~Bridge() {
  for (int fd : own_) ::close(fd);
}

std::vector<pollfd> Bridge::waits() const {
  std::vector<pollfd> w;
  auto want = [&w](int fd, short events) {
    for (pollfd& p : w) {
      if (p.fd == fd) {
        p.events = static_cast<short>(p.events | events);
        return;
      }
    }
    w.push_back({fd, events, 0});
  };
  // A direction reads while its buffer has room, and writes while it holds bytes.
  auto reading = [](const Direction& d) { return !d.source_ended && !d.sink_failed && d.end - d.start < kBuffer; };
  auto writing = [](const Direction& d) { return !d.sink_failed && !d.empty(); };
  if (reading(to_door_)) want(to_door_.from, POLLIN);
  if (writing(to_door_)) want(door_, POLLOUT);
  if (reading(to_caller_)) want(door_, POLLIN);
  // The caller's output is watched even with nothing to write: a caller
  // gone shows there first (an error on the pipe, a hang-up of the line).
  if (!to_caller_.sink_failed && !to_caller_.done()) want(to_caller_.to, writing(to_caller_) ? POLLOUT : 0);
  return w;
}

void Bridge::read_into(Direction& d) {
  if (d.source_ended || d.sink_failed) return;
  if (d.end == kBuffer && d.start > 0) {
    std::memmove(d.buffer.data(), d.buffer.data() + d.start, d.end - d.start);
    d.end -= d.start;
    d.start = 0;
  }
  if (d.end == kBuffer) return;
  const std::size_t room = kBuffer - d.end;
  const ssize_t n = d.from_socket ? ::recv(d.from, d.buffer.data() + d.end, room, MSG_DONTWAIT)
                                  : ::read(d.from, d.buffer.data() + d.end, room);
  if (n > 0) {
    d.end += static_cast<std::size_t>(n);
  } else if (n == 0 || !would_wait(errno)) {
    d.source_ended = true;
    finish(d);
  }
}

void Bridge::write_from(Direction& d) {
  if (d.sink_failed || d.empty()) return;
  std::size_t length = d.end - d.start;
  if (d.capped && length > PIPE_BUF) length = PIPE_BUF;
  const ssize_t n = d.to_socket ? ::send(d.to, d.buffer.data() + d.start, length, MSG_DONTWAIT | MSG_NOSIGNAL)
                                : ::write(d.to, d.buffer.data() + d.start, length);
  if (n > 0) {
    d.start += static_cast<std::size_t>(n);
    if (d.start == d.end) d.start = d.end = 0;
    if (d.source_ended) finish(d);
  } else if (n < 0 && !would_wait(errno)) {
    d.sink_failed = true;
    d.start = d.end = 0;
  }
}

// The source has ended and its last bytes went out: the door's end is shut
// for writing, so the door reads the caller's last bytes, then the end.
void Bridge::finish(Direction& d) {
  if (!d.source_ended || !d.empty() || d.shut) return;
  d.shut = true;
  if (d.to == door_) ::shutdown(door_, SHUT_WR);
}

void Bridge::move(const std::vector<pollfd>& ready) {
  for (const pollfd& p : ready) {
    if (p.revents == 0) continue;
    const bool in = (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    const bool out = (p.revents & (POLLOUT | POLLHUP | POLLERR)) != 0;
    if (p.fd == door_) {
      if (in && (p.events & POLLIN) != 0) read_into(to_caller_);
      if (out && (p.events & POLLOUT) != 0) write_from(to_door_);
    }
    if (p.fd == to_door_.from && in && (p.events & POLLIN) != 0) read_into(to_door_);
    if (p.fd == to_caller_.to) {
      if ((p.revents & POLLOUT) != 0) {
        write_from(to_caller_);
      } else if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        to_caller_.sink_failed = true;
        to_caller_.start = to_caller_.end = 0;
      }
    }
  }
}

void Bridge::close_door_end() {
  ::shutdown(door_, SHUT_RDWR);
  to_door_.sink_failed = true;
  to_door_.start = to_door_.end = 0;
  to_door_.shut = true;
}

void Bridge::stop_reading_caller() {
  to_door_.source_ended = true;
  to_door_.start = to_door_.end = 0;
  finish(to_door_);
}

bool run_bridge(Bridge& bridge) {
  for (;;) {
    std::vector<pollfd> w = bridge.waits();
    if (w.empty() || bridge.done()) return true;
    if (::poll(w.data(), w.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bridge.move(w);
  }
}

}  // namespace zr
