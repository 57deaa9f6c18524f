/*
 * Drives a serial line through a terminal device so that a dead or stalled line cannot hold up the
 * run. PosixSerialPort holds the policy and a LineDevice makes the system calls, on one descriptor
 * that does not block. Opening saves the host's settings in `host_` and applies the sending ones;
 * sending hands over single bytes, asking for carrier before each; closing empties or drops the
 * queue, then puts the settings back. The waits of sending and of draining are charged to one
 * stall budget, `stalled_`, which starts afresh at each open.
 */
#include "platform/serial_posix.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/interrupt.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

int milliseconds(std::chrono::milliseconds d) { return static_cast<int>(d.count()); }

}  // namespace

// With no entry for it, port 3 gives /dev/ttyS2: the device numbers start at 0.
std::string serial_device_path(int port_number, std::string_view qvxports) {
  if (port_number < 1 || port_number > 4) return {};
  const std::string name = "COM" + std::to_string(port_number);
  std::string path = "/dev/ttyS" + std::to_string(port_number - 1);
  // "COM2=/dev/ttyUSB0;COM1=/dev/pts/4": a later entry for a port wins.
  while (!qvxports.empty()) {
    const auto semi = qvxports.find(';');
    std::string_view entry = qvxports.substr(0, semi);
    // The entry is cut off before the tests below, so their `continue` still moves on. The npos
    // case needs its own branch: npos + 1 wraps to 0 and would give the same text again without
    // end.
    qvxports = semi == std::string_view::npos ? std::string_view{} : qvxports.substr(semi + 1);
    const auto eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    if (upper_ascii(trim_blanks(entry.substr(0, eq))) != name) continue;
    // Nothing after the '=' leaves the path empty, which means no device, unless a later entry for
    // the port names one.
    path = trim_blanks(entry.substr(eq + 1));
  }
  return path;
}

// Starting from the closing settings keeps HUPCL off during the sending too, so DTR stays up even
// if the process ends before close() is reached.
termios sending_settings(const termios& host) {
  termios t = closing_settings(host);
  t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);      // no hardware handshake
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXANY);  // no XON/XOFF on output
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);         // CR LF as sent
  return t;
}

termios closing_settings(const termios& host) {
  termios t = host;
  t.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
  return t;
}

// The terminal device.

TtyDevice::~TtyDevice() { close(); }

bool TtyDevice::open(const std::string& path, termios& settings) {
  close();
  if (path.empty()) return false;
  // O_NONBLOCK stays on after the open: put() depends on it to get EAGAIN from a full queue
  // instead of waiting.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return false;
  if (::isatty(fd_) == 0 || ::tcgetattr(fd_, &settings) != 0) {
    close();
    return false;
  }
  return true;
}

void TtyDevice::apply(const termios& settings) {
  // TCSANOW does not wait for queued output, which on a stalled line might never go out.
  if (fd_ >= 0) ::tcsetattr(fd_, TCSANOW, &settings);  // nothing is reported
}

bool TtyDevice::carrier() {
  int bits = 0;
  if (::ioctl(fd_, TIOCMGET, &bits) == 0) return (bits & TIOCM_CAR) != 0;
  // No modem status at all counts as carrier; a hung-up line answers EIO.
  return errno == ENOTTY || errno == EINVAL;
}

LineDevice::Put TtyDevice::put(char byte) {
  const ssize_t n = ::write(fd_, &byte, 1);
  if (n == 1) return Put::sent;
  if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return Put::busy;
  return Put::failed;
}

std::size_t TtyDevice::unsent() {
  int n = 0;
  // A count that cannot be read is taken as 0, so drain() does not wait for it.
  if (::ioctl(fd_, TIOCOUTQ, &n) != 0 || n < 0) return 0;
  return static_cast<std::size_t>(n);
}

void TtyDevice::discard_unsent() { ::tcflush(fd_, TCOFLUSH); }

void TtyDevice::wait_writable(std::chrono::milliseconds limit) {
  // The result is not needed: after the wait the port asks for carrier and tries the byte again.
  pollfd p{fd_, POLLOUT, 0};
  ::poll(&p, 1, milliseconds(limit));
}

// With no descriptor, poll is a plain sleep. Waiting for POLLOUT would return at once while the
// queue has room, and drain() would spin.
void TtyDevice::pause(std::chrono::milliseconds limit) { ::poll(nullptr, 0, milliseconds(limit)); }

void TtyDevice::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// The port.

PosixSerialPort::PosixSerialPort(const Environment& env, std::unique_ptr<LineDevice> device, MonotonicNow now)
    : env_(env), device_(std::move(device)), now_(std::move(now)) {}

PosixSerialPort::~PosixSerialPort() { close(); }

PortCheck PosixSerialPort::check(int port_number) const {
  PortCheck c;
  c.device = serial_device_path(port_number, env_.value("QVXPORTS"));
  if (c.device.empty()) return c;
  struct stat st{};
  if (::stat(c.device.c_str(), &st) != 0) {
    c.problem = errno == ENOENT ? "no such device" : std::strerror(errno);
  } else if (!S_ISCHR(st.st_mode)) {
    c.problem = "not a character device";
  } else if (::access(c.device.c_str(), R_OK | W_OK) != 0) {
    c.problem = "no read and write access to it";
  }
  return c;
}

void PosixSerialPort::open(int port_number) {
  // An earlier port gets its settings back before `host_` is overwritten.
  close();
  const std::string path = serial_device_path(port_number, env_.value("QVXPORTS"));
  if (path.empty() || !device_->open(path, host_)) return;  // the sends then do nothing
  open_ = true;
  given_up_ = false;
  stalled_ = {};
  device_->apply(sending_settings(host_));
}

bool PosixSerialPort::wait_for_transmitter() {
  stop_if_interrupted();  // the run ends; close() still restores the line
  if (stalled_ >= kStallBudget) {
    given_up_ = true;
    return false;
  }
  const auto before = now_();
  device_->wait_writable(kStep);
  // The measured time is charged, not kStep, since a wait can end early.
  stalled_ += now_() - before;
  // Lost carrier ends the send without setting `given_up_`; drain() then stops at its own carrier
  // test and drops the queue.
  return device_->carrier();
}

void PosixSerialPort::send(std::string_view bytes) {
  if (!open_ || given_up_) return;
  for (char byte : bytes) {
    if (!device_->carrier()) return;  // the caller is gone: the rest is not sent
    for (;;) {
      const LineDevice::Put put = device_->put(byte);
      if (put == LineDevice::Put::sent) break;
      if (put == LineDevice::Put::failed) {
        given_up_ = true;
        return;
      }
      if (!wait_for_transmitter()) return;
    }
  }
}

// Lets the queue empty while it moves, so that the close (which on the last
// close of a port waits for the queue) cannot hold up the run; what is left
// of a stalled line is dropped.
void PosixSerialPort::drain() {
  const auto start = now_();
  std::size_t left = device_->unsent();
  while (left > 0 && stalled_ < kStallBudget && now_() - start < kDrainCeiling && device_->carrier() &&
         !interrupted()) {
    const auto before = now_();
    device_->pause(kStep);
    const std::size_t after = device_->unsent();
    // Only a step in which the queue did not shrink counts as stalled. If sending used 1.5 s of
    // the 2 s, 0.5 s is left here.
    if (after >= left) stalled_ += now_() - before;
    left = after;
  }
  if (left > 0) device_->discard_unsent();
}

void PosixSerialPort::close() {
  if (!open_) return;
  if (given_up_) {
    device_->discard_unsent();
  } else {
    drain();
  }
  // The settings need the open descriptor, so they go back before the device is closed.
  device_->apply(closing_settings(host_));
  device_->close();
  open_ = false;
}

}  // namespace zr
