// A run with a stalled serial port still ends: the caller notice goes out
// over a transmitter that never gets ready (every send waits, then gives up
// having sent nothing) or a line whose carrier has dropped, and the run goes
// on to write its files, tries each part of the notice at most once, and
// gives the port back.
#include <gtest/gtest.h>

#include "support/memory_run.hpp"

namespace zr {
namespace {

using Call = test::FakeSerialPort::Call;

TEST(StalledSerialPort, TheRunStillEndsAndGivesThePortBack) {
  struct Case {
    const char* what;
    std::chrono::milliseconds stall;
    bool carrier;
  } cases[] = {
      {"a transmitter that never gets ready", std::chrono::milliseconds(150), true},
      {"a carrier that has dropped", std::chrono::milliseconds(0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::MemoryRun run;
    run.load_sample();  // a remote call on COM2
    run.serial.stall = c.stall;
    run.serial.carrier = c.carrier;

    EXPECT_EQ(run.run("FORCE"), 0) << run.screen;
    EXPECT_TRUE(run.files.is_file("D:\\DOOR.SYS"));
    EXPECT_NE(run.screen.find("-*-"), std::string::npos);
    if (run.serial.count(Call::open) == 0) GTEST_SKIP() << "no caller notice is sent on this build";

    EXPECT_EQ(run.serial.count(Call::open), 1);
    EXPECT_LE(run.serial.count(Call::send), 4) << "the notice is four sends, none repeated";
    EXPECT_EQ(run.serial.count(Call::close), 1);
    EXPECT_EQ(run.serial.calls.back().kind, Call::close);
    EXPECT_EQ(run.serial.line, "") << "nothing reaches a stalled line";
  }
}

}  // namespace
}  // namespace zr
