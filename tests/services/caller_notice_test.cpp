// The notice to a remote caller: the four transmissions, when they are sent,
// and the notice on a pseudo-terminal standing in for the caller's line.
#include <gtest/gtest.h>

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
    const termios host = pty.set_host_line(false);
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

TEST(CallerNoticeOnALine, TheBuiltProgramGreetsTheCallerOnTheSampleBbs) {
  Pty pty;
  const termios host = pty.set_host_line(false);
  SampleBbs bbs;
  ProcessResult r = run_zr({"FORCE"},
                           {{"QVXDRIVES", bbs.env.value("QVXDRIVES")},
                            {"QVXIN", "C:\\PCB"},
                            {"QVXOUT", "D:\\"},
                            {"QVXERR", "D:\\"},
                            {"QVXPORTS", "COM2=" + pty.slave_name()}},
                           bbs.d.path());
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(pty.received(), whole_notice());
  expect_same_line(pty.line(), host);
  EXPECT_EQ(r.out.find("Online"), std::string::npos);  // nothing of it on the console
}

}  // namespace
}  // namespace zr::test
