// The Linux serial port: which device a COM port is, what it changes on the
// line, and how it behaves on a line that loses carrier, stalls or fails.
#include "platform/serial_posix.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "services/services_support.hpp"

namespace zr {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(SerialDevicePath, StandardPortsAndReplacements) {
  struct Case {
    int port;
    const char* qvxports;
    const char* path;
  } cases[] = {
      {1, "", "/dev/ttyS0"},
      {2, "", "/dev/ttyS1"},
      {3, "", "/dev/ttyS2"},
      {4, "", "/dev/ttyS3"},
      // only the named ports change
      {2, "COM2=/dev/ttyUSB0;COM1=/dev/pts/4", "/dev/ttyUSB0"},
      {1, "COM2=/dev/ttyUSB0;COM1=/dev/pts/4", "/dev/pts/4"},
      {3, "COM2=/dev/ttyUSB0;COM1=/dev/pts/4", "/dev/ttyS2"},
      // names in any case, blanks around the parts, a later entry wins
      {2, " com2 = /dev/ttyACM0 ", "/dev/ttyACM0"},
      {2, "COM2=/dev/a;COM2=/dev/b", "/dev/b"},
      // an empty name leaves the port without a device
      {2, "COM2=", ""},
      // entries without "=" or for other names are ignored
      {2, "junk;;COM22=/dev/x;COM2", "/dev/ttyS1"},
      // no port beyond COM1 to COM4, whatever QVXPORTS says
      {0, "COM0=/dev/pts/1", ""},
      {5, "COM5=/dev/pts/1", ""},
      {-1, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(serial_device_path(c.port, c.qvxports), c.path) << c.port << " " << c.qvxports;
  }
}

termios host_line() {
  termios t{};
  t.c_iflag = IXON | IXANY | IXOFF | ICRNL;
  t.c_oflag = OPOST | ONLCR;
  t.c_cflag = CS7 | PARENB | CREAD | CRTSCTS | HUPCL;
  t.c_lflag = 0;
  cfsetispeed(&t, B2400);
  cfsetospeed(&t, B2400);
  return t;
}

TEST(SerialSettings, SendingTurnsOffFlowControlAndOutputProcessingOnly) {
  const termios host = host_line();
  const termios s = sending_settings(host);
  EXPECT_EQ(s.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(s.c_iflag & IXON, 0u);
  EXPECT_EQ(s.c_oflag & OPOST, 0u);
  EXPECT_EQ(s.c_cflag & HUPCL, 0u);
  // speed and character format exactly as the host set them
  EXPECT_EQ(cfgetospeed(&s), B2400);
  EXPECT_EQ(cfgetispeed(&s), B2400);
  EXPECT_EQ(s.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB | CLOCAL | CREAD), host.c_cflag & (CSIZE | PARENB | PARODD | CSTOPB | CLOCAL | CREAD));
  // input handling is the host's
  EXPECT_EQ(s.c_iflag & (IXOFF | ICRNL), host.c_iflag & (IXOFF | ICRNL));
  EXPECT_EQ(s.c_lflag, host.c_lflag);
}

TEST(SerialSettings, ClosingKeepsEverythingButTheHangupOnClose) {
  const termios host = host_line();
  const termios c = closing_settings(host);
  EXPECT_EQ(c.c_cflag, host.c_cflag & ~static_cast<tcflag_t>(HUPCL));
  EXPECT_EQ(c.c_iflag, host.c_iflag);
  EXPECT_EQ(c.c_oflag, host.c_oflag);
  EXPECT_EQ(c.c_lflag, host.c_lflag);
  EXPECT_EQ(cfgetospeed(&c), B2400);
}

// A line that does what the test says, on a clock that moves only when the
// port waits.
struct LineState {
  Clock::time_point now{};
  std::vector<std::string> opened;
  std::vector<termios> applied;
  std::string sent;
  std::size_t unsent = 0;
  int closed = 0;
  int discarded = 0;

  bool opens = true;
  termios host = host_line();
  std::size_t carrier_for = std::numeric_limits<std::size_t>::max();  // bytes sent before DCD drops
  std::size_t takes = std::numeric_limits<std::size_t>::max();        // bytes taken before it stalls
  std::size_t fails_at = std::numeric_limits<std::size_t>::max();     // byte at which the write fails
  std::size_t moves = 1000;                                           // bytes on the wire per pause
};

class ScriptedLine final : public LineDevice {
 public:
  explicit ScriptedLine(LineState& s) : s_(s) {}
  bool open(const std::string& path, termios& settings) override {
    s_.opened.push_back(path);
    if (s_.opens) settings = s_.host;
    return s_.opens;
  }
  void apply(const termios& t) override { s_.applied.push_back(t); }
  bool carrier() override { return s_.sent.size() < s_.carrier_for; }
  Put put(char byte) override {
    if (s_.sent.size() >= s_.fails_at) return Put::failed;
    if (s_.sent.size() >= s_.takes) return Put::busy;
    s_.sent += byte;
    ++s_.unsent;
    return Put::sent;
  }
  std::size_t unsent() override { return s_.unsent; }
  void discard_unsent() override {
    ++s_.discarded;
    s_.unsent = 0;
  }
  void wait_writable(std::chrono::milliseconds limit) override { s_.now += limit; }
  void pause(std::chrono::milliseconds limit) override {
    s_.now += limit;
    s_.unsent -= std::min(s_.unsent, s_.moves);
  }
  void close() override { ++s_.closed; }

 private:
  LineState& s_;
};

struct ScriptedPort {
  LineState line;
  MapEnvironment env;
  PosixSerialPort port{env, std::make_unique<ScriptedLine>(line), [this] { return line.now; }};
};

bool same(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

TEST(PosixSerialPort, SendsOnAGoodLineAndGivesTheLineBack) {
  ScriptedPort p;
  p.env.set("QVXPORTS", "COM2=/dev/ttyUSB7");
  p.port.open(2);
  p.port.send("\r\nHELLO\r\n");
  p.port.send("\r\n");
  p.port.close();
  EXPECT_EQ(p.line.opened, std::vector<std::string>{"/dev/ttyUSB7"});
  EXPECT_EQ(p.line.sent, "\r\nHELLO\r\n\r\n");
  ASSERT_EQ(p.line.applied.size(), 2u);
  EXPECT_TRUE(same(p.line.applied[0], sending_settings(p.line.host)));
  EXPECT_TRUE(same(p.line.applied[1], closing_settings(p.line.host)));
  EXPECT_EQ(p.line.closed, 1);
  EXPECT_EQ(p.line.discarded, 0);
  EXPECT_EQ(p.line.unsent, 0u);  // the queue went out before the close
  p.port.close();                // a second close changes nothing
  EXPECT_EQ(p.line.closed, 1);
}

TEST(PosixSerialPort, NoStandardPortOpensNothing) {
  for (int port : {0, 5, 9, -3}) {
    ScriptedPort p;
    p.port.open(port);
    p.port.send("TEXT");
    p.port.close();
    EXPECT_TRUE(p.line.opened.empty()) << port;
    EXPECT_TRUE(p.line.applied.empty()) << port;
    EXPECT_EQ(p.line.closed, 0) << port;
  }
}

TEST(PosixSerialPort, ADeviceThatDoesNotOpenMakesTheSendsDoNothing) {
  ScriptedPort p;
  p.line.opens = false;
  p.port.open(1);
  p.port.send("TEXT");
  p.port.close();
  EXPECT_EQ(p.line.opened, std::vector<std::string>{"/dev/ttyS0"});
  EXPECT_EQ(p.line.sent, "");
  EXPECT_TRUE(p.line.applied.empty());
  EXPECT_EQ(p.line.closed, 0);
}

TEST(PosixSerialPort, LostCarrierCutsTheTextShortQuietly) {
  struct Case {
    std::size_t carrier_for;
    const char* sent;
  } cases[] = {
      {0, ""},            // carrier already gone: nothing at all
      {3, "ONE"},         // dropped inside the first text
      {7, "ONE\r\nTW"},   // dropped inside the second
  };
  for (const auto& c : cases) {
    ScriptedPort p;
    p.line.carrier_for = c.carrier_for;
    p.port.open(2);
    p.port.send("ONE\r\n");
    p.port.send("TWO\r\n");
    p.port.close();
    EXPECT_EQ(p.line.sent, c.sent) << c.carrier_for;
    EXPECT_EQ(p.line.closed, 1);
    EXPECT_TRUE(same(p.line.applied.back(), closing_settings(p.line.host)));
  }
}

TEST(PosixSerialPort, AStalledLineIsGivenUpWithinTheBound) {
  ScriptedPort p;
  p.line.takes = 4;  // the transmitter never gets ready again
  p.port.open(2);
  const Clock::time_point start = p.line.now;
  p.port.send("ABCDEFGH");
  p.port.send("IJKL");
  p.port.send("MNOP");
  p.port.close();
  EXPECT_EQ(p.line.sent, "ABCD");
  // about two seconds in all, however many texts follow
  EXPECT_LE(p.line.now - start, PosixSerialPort::kStallBudget + PosixSerialPort::kStep);
  EXPECT_GE(p.line.now - start, PosixSerialPort::kStallBudget);
  // what the line still held is dropped so that closing cannot wait on it
  EXPECT_EQ(p.line.discarded, 1);
  EXPECT_EQ(p.line.unsent, 0u);
  EXPECT_TRUE(same(p.line.applied.back(), closing_settings(p.line.host)));
  EXPECT_EQ(p.line.closed, 1);
}

TEST(PosixSerialPort, AFailingLineStopsAtOnce) {
  ScriptedPort p;
  p.line.fails_at = 2;
  p.port.open(3);
  p.port.send("ABCD");
  p.port.send("EFGH");
  p.port.close();
  EXPECT_EQ(p.line.sent, "AB");
  EXPECT_EQ(p.line.now, Clock::time_point{});  // no waiting on a dead line
  EXPECT_EQ(p.line.discarded, 1);
  EXPECT_EQ(p.line.closed, 1);
}

TEST(PosixSerialPort, TheQueueEmptiesBeforeTheCloseWhileTheLineMoves) {
  struct Case {
    const char* what;
    std::size_t moves;        // bytes on the wire per pause
    std::size_t host_queued;  // bytes of the host's own already waiting
    bool dropped;
    std::chrono::milliseconds at_most;
  } cases[] = {
      // a slow line that keeps moving is waited for, past the stall bound
      {"slow", 2, 0, false, 60 * PosixSerialPort::kStep},
      // a queue that does not move is given up after the stall bound
      {"stuck", 0, 0, true, PosixSerialPort::kStallBudget + PosixSerialPort::kStep},
      // a line that crawls through a long queue is given up at the ceiling
      {"crawl", 1, 1000, true, PosixSerialPort::kDrainCeiling + PosixSerialPort::kStep},
  };
  for (const auto& c : cases) {
    ScriptedPort p;
    p.line.moves = c.moves;
    p.line.unsent = c.host_queued;
    p.port.open(2);
    p.port.send(std::string(120, 'X'));
    p.port.close();
    EXPECT_EQ(p.line.sent, std::string(120, 'X')) << c.what;
    EXPECT_EQ(p.line.discarded, c.dropped ? 1 : 0) << c.what;
    EXPECT_EQ(p.line.unsent, 0u) << c.what;
    EXPECT_LE(p.line.now - Clock::time_point{}, c.at_most) << c.what;
    EXPECT_EQ(p.line.closed, 1) << c.what;
  }
}

TEST(PosixSerialPort, OpeningAgainClosesTheFirstPort) {
  ScriptedPort p;
  p.port.open(1);
  p.port.open(2);
  EXPECT_EQ(p.line.closed, 1);
  p.port.send("X");
  p.port.close();
  EXPECT_EQ(p.line.closed, 2);
  EXPECT_EQ(p.line.opened, (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyS1"}));
}

TEST(TtyDevice, APseudoTerminalHasCarrierUntilItIsHungUp) {
  test::Pty pty;
  TtyDevice line;
  termios t{};
  ASSERT_TRUE(line.open(pty.slave_name(), t));
  EXPECT_TRUE(line.carrier());  // no modem status: counts as carrier
  EXPECT_EQ(line.put('x'), LineDevice::Put::sent);
  pty.hang_up();
  EXPECT_FALSE(line.carrier());
  EXPECT_EQ(line.put('y'), LineDevice::Put::failed);
  line.close();
}

TEST(TtyDevice, OnlyATerminalOpens) {
  test::TempDir dir;
  test::write_file(dir / "file", "");
  TtyDevice line;
  termios t{};
  EXPECT_FALSE(line.open("/dev/null", t));
  EXPECT_FALSE(line.open((dir / "file").string(), t));
  EXPECT_FALSE(line.open(dir.path().string(), t));
  EXPECT_FALSE(line.open((dir / "missing").string(), t));
  EXPECT_FALSE(line.open("", t));
}

TEST(PosixSerialPort, ACallerWhoHungUpMidNoticeDoesNotHoldUpThePort) {
  test::Pty pty;
  MapEnvironment env;
  env.set("QVXPORTS", "COM3=" + pty.slave_name());
  PosixSerialPort port(env);
  port.open(3);
  port.send("FIRST\r\n");
  pty.hang_up();
  port.send("SECOND\r\n");  // returns: no carrier on a hung-up line
  port.close();
}

// The whole run over a line that stalls or has lost its caller: the notice
// is cut short and the drop file is written all the same.
TEST(PosixSerialPort, TheRunGoesOnOverABadLine) {
  struct Case {
    const char* what;
    std::size_t carrier_for;
    std::size_t takes;
    const char* sent;
  } cases[] = {
      {"no carrier", 0, std::numeric_limits<std::size_t>::max(), ""},
      {"carrier lost", 10, std::numeric_limits<std::size_t>::max(), "\r\nThe Pelo"},
      {"stalled", std::numeric_limits<std::size_t>::max(), 6, "\r\nThe "},
  };
  for (const auto& c : cases) {
    test::SampleBbs bbs;
    ScriptedPort p;
    p.line.carrier_for = c.carrier_for;
    p.line.takes = c.takes;
    EXPECT_EQ(bbs.run("FORCE", p.port), 0) << c.what << bbs.screen;
    EXPECT_EQ(p.line.sent, c.sent) << c.what;
    EXPECT_EQ(p.line.opened, std::vector<std::string>{"/dev/ttyS1"}) << c.what;
    EXPECT_EQ(p.line.closed, 1) << c.what;
    EXPECT_LE(p.line.now - Clock::time_point{}, PosixSerialPort::kStallBudget + PosixSerialPort::kStep) << c.what;
    EXPECT_EQ(bbs.door_sys().size(), 52u) << c.what;
  }
}

}  // namespace
}  // namespace zr
