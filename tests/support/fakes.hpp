#pragma once
// Fakes of the platform layer for tests and fuzz targets: a clock that can
// move on by itself, and a serial port that records what the converter asks
// of it and can lose its carrier or stall.
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/serial.hpp"

namespace zr::test {

// Lines for standard error, kept.
class CollectedLines final : public ErrorLines {
 public:
  explicit CollectedLines(std::vector<std::string>& into) : into_(into) {}
  void line(std::string_view text) override { into_.emplace_back(text); }

 private:
  std::vector<std::string>& into_;
};

// Reads a set moment; with a step, every reading moves it on by that many
// seconds (across midnight, month and year ends).
class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime at, int step_seconds = 0) : at_(at), step_(step_seconds) {}
  DateTime now() override;
  void set(DateTime at) { at_ = at; }
  int readings() const { return readings_; }

 private:
  DateTime at_;
  int step_;
  int readings_ = 0;
};

// A moment moved on by a number of seconds.
DateTime add_seconds(const DateTime& t, long long seconds);

class FakeSerialPort final : public SerialPort {
 public:
  struct Call {
    enum Kind { open, send, close } kind;
    int port = 0;       // open
    std::string bytes;  // send: what was handed in
  };

  // With the carrier down, a send transmits nothing and returns.
  bool carrier = true;
  // A stalled transmitter: every send waits this long, then gives up having
  // transmitted nothing (a driver that never sees the transmitter ready).
  std::chrono::milliseconds stall{0};

  std::vector<Call> calls;
  std::string line;  // every byte that reached the caller
  bool is_open = false;

  void open(int port_number) override {
    calls.push_back({Call::open, port_number, {}});
    is_open = port_number >= 1 && port_number <= 4;
  }
  void send(std::string_view bytes) override {
    calls.push_back({Call::send, 0, std::string(bytes)});
    if (stall.count() > 0) {
      std::this_thread::sleep_for(stall);
      return;
    }
    if (is_open && carrier) line += bytes;
  }
  void close() override {
    calls.push_back({Call::close, 0, {}});
    is_open = false;
  }

  int count(Call::Kind kind) const {
    int n = 0;
    for (const Call& c : calls) n += c.kind == kind ? 1 : 0;
    return n;
  }
};

}  // namespace zr::test
