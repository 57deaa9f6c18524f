#pragma once
// Support for the call-service tests: a console that records colours and
// columns, a serial port that records what it is asked, a run of the sample
// BBS in process with the serial port of the test's choice, and a
// pseudo-terminal standing in for the caller's line.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pcboard_sys.hpp"
#include "platform/console.hpp"
#include "platform/dos_path.hpp"
#include "platform/posix_files.hpp"
#include "run/run.hpp"
#include "support/harness.hpp"
#include "textio/lines.hpp"
#include "textio/record.hpp"

namespace zr::test::svc {

// Console calls written out: "{7}" a colour, "@18" a column, "\n" a line end.
class TraceConsole final : public Console {
 public:
  std::string trace;
  void clear() override { trace += "{clear}"; }
  void color(int fg) override { trace += "{" + std::to_string(fg) + "}"; }
  void color(int fg, int bg) override { trace += "{" + std::to_string(fg) + "/" + std::to_string(bg) + "}"; }
  void column(int n) override { trace += "@" + std::to_string(n); }
  void locate(int row, int col) override { trace += "@" + std::to_string(row) + "," + std::to_string(col); }
  void print(std::string_view text) override { trace += text; }
  void line_end() override { trace += "\n"; }
  void finish() override {}
};

// Every call made on the port, in order.
class RecordingSerialPort final : public SerialPort {
 public:
  std::vector<std::string> calls;  // "open 2", "send ...", "close"
  void open(int port) override { calls.push_back("open " + std::to_string(port)); }
  void send(std::string_view bytes) override { calls.push_back("send " + std::string(bytes)); }
  void close() override { calls.push_back("close"); }
};

// The sample BBS on drive C, an empty drive D for the output, QVXIN C:\PCB.
struct SampleBbs {
  TempDir c;
  TempDir d;
  MapEnvironment env;
  FixedClock clock{kNow};
  std::string screen;
  int exit_code = -1;

  SampleBbs() {
    make_sample_bbs(c.path());
    env.set("QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string());
    env.set("QVXIN", "C:\\PCB");
    env.set("QVXOUT", "D:\\");
    env.set("QVXERR", "D:\\");
  }

  fs::path host_file(const std::string& name) const { return c / "PCB" / name; }

  // One field of the caller's PCBOARD.SYS replaced.
  void set_pcboard_sys(const Field& field, const std::string& text) {
    Record r(read_file(host_file("PCBOARD.SYS")));
    r.put_text(field, text);
    write_file(host_file("PCBOARD.SYS"), r.bytes());
  }
  void set_pcboard_sys_int(const Field& field, std::int16_t value) {
    Record r(read_file(host_file("PCBOARD.SYS")));
    r.put_int16(field, value);
    write_file(host_file("PCBOARD.SYS"), r.bytes());
  }
  // ZR.DAT line n (from 1) replaced.
  void set_zr_dat_line(std::size_t n, const std::string& text) {
    std::vector<std::string> lines = crlf_lines(read_file(host_file("ZR.DAT")));
    lines.at(n - 1) = text;
    TextLines f;
    for (const auto& l : lines) f.add(l);
    write_file(host_file("ZR.DAT"), f.bytes());
  }

  int run(const std::string& tail, SerialPort& serial) {
    screen.clear();
    TextConsole console(ConsoleMode{}, [this](std::string_view b) { screen.append(b); });
    PosixFileSystem files(parse_drives(env.value("QVXDRIVES")));
    Platform os{console, clock, env, files, serial};
    exit_code = zr::run(os, tail);
    return exit_code;
  }
  int run(const std::string& tail) {
    NullSerialPort none;
    return run(tail, none);
  }

  std::vector<std::string> door_sys() const { return crlf_lines(read_file(d / "DOOR.SYS")); }
};

// A pseudo-terminal pair: the test holds the slave open as the host system
// holds the caller's line, and reads the master as the caller would.
class Pty {
 public:
  Pty() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(::grantpt(master_), 0);
    EXPECT_EQ(::unlockpt(master_), 0);
    slave_name_ = ::ptsname(master_);
    host_ = ::open(slave_name_.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(host_, 0);
  }
  ~Pty() {
    ::close(host_);
    hang_up();
  }
  // The caller's side goes away: the line is hung up.
  void hang_up() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  const std::string& slave_name() const { return slave_name_; }

  // The line as a host would leave it for a door: raw, 2400, hardware and
  // XON/XOFF flow control, output processing on.
  termios set_host_line(bool hangup_on_close) {
    termios t{};
    EXPECT_EQ(::tcgetattr(host_, &t), 0);
    ::cfmakeraw(&t);
    t.c_cflag |= CRTSCTS | CLOCAL;
    t.c_iflag |= IXON | IXANY;
    t.c_oflag |= OPOST | ONLCR;
    if (hangup_on_close) t.c_cflag |= HUPCL;
    else t.c_cflag &= ~static_cast<tcflag_t>(HUPCL);
    ::cfsetispeed(&t, B2400);
    ::cfsetospeed(&t, B2400);
    EXPECT_EQ(::tcsetattr(host_, TCSANOW, &t), 0);
    EXPECT_EQ(::tcgetattr(host_, &t), 0);  // as the line holds them
    return t;
  }
  termios line() const {
    termios t{};
    EXPECT_EQ(::tcgetattr(host_, &t), 0);
    return t;
  }
  // The line stops taking bytes (as under a caller's XOFF), or goes on.
  void stop_output(bool stop) { EXPECT_EQ(::tcflow(host_, stop ? TCOOFF : TCOON), 0); }

  // Everything the caller received up to now: the host writes a marker
  // behind it and the master is read up to the marker.
  std::string received() {
    const char marker = '\x01';
    EXPECT_EQ(::write(host_, &marker, 1), 1);
    std::string got;
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 10000) <= 0) {
        ADD_FAILURE() << "the marker never arrived";
        return got;
      }
      char buf[512];
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) {
        ADD_FAILURE() << "master read failed";
        return got;
      }
      got.append(buf, static_cast<std::size_t>(n));
      if (!got.empty() && got.back() == marker) {
        got.pop_back();
        return got;
      }
    }
  }

 private:
  int master_ = -1;
  int host_ = -1;
  std::string slave_name_;
};

}  // namespace zr::test::svc

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace svc;
}  // namespace zr::test
