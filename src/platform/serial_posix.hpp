#pragma once
// The serial port on a Linux host. COM1 to COM4 are /dev/ttyS0 to /dev/ttyS3;
// QVXPORTS names other devices for any of them ("COM2=/dev/ttyUSB0;COM1=/dev/pts/4").
// The line stays as the host set it (speed, character format, DTR): only
// flow control and output processing are off while the notice goes out, and
// the host's settings are back before the port is closed. The port never
// holds up the run: a stalled line is given up after about two seconds.
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/environment.hpp"
#include "platform/serial.hpp"

namespace zr {

// The device of COM1 to COM4, the QVXPORTS text applied; empty (no device)
// for any other port number and for a port QVXPORTS names as "COMn=".
std::string serial_device_path(int port_number, std::string_view qvxports);

// The line while the notice is sent: the host's settings with no flow control
// and no output processing (the bytes go out as the texts hold them).
termios sending_settings(const termios& host);
// The line left behind: the host's settings, except that the last close of
// the port must not lower DTR (HUPCL off), since the door needs the call.
termios closing_settings(const termios& host);

// What the port asks of a terminal device. TtyDevice is the real one; tests
// put a scripted one in its place.
class LineDevice {
 public:
  virtual ~LineDevice() = default;
  // Opens without becoming the controlling terminal and without waiting for
  // carrier, and reads the line's settings; false when nothing was opened
  // (no such device, no access, not a terminal).
  virtual bool open(const std::string& path, termios& settings) = 0;
  virtual void apply(const termios& settings) = 0;
  // Carrier detect; a line that reports no modem status (a pseudo-terminal,
  // a virtual port) has carrier, a line that was hung up has none.
  virtual bool carrier() = 0;
  enum class Put { sent, busy, failed };
  // Hands one byte to the line without waiting.
  virtual Put put(char byte) = 0;
  // Bytes handed over and not yet on the wire.
  virtual std::size_t unsent() = 0;
  virtual void discard_unsent() = 0;
  // Waits at most `limit`, less when the line takes bytes again.
  virtual void wait_writable(std::chrono::milliseconds limit) = 0;
  virtual void pause(std::chrono::milliseconds limit) = 0;
  virtual void close() = 0;
};

class TtyDevice final : public LineDevice {
 public:
  ~TtyDevice() override;
  bool open(const std::string& path, termios& settings) override;
  void apply(const termios& settings) override;
  bool carrier() override;
  Put put(char byte) override;
  std::size_t unsent() override;
  void discard_unsent() override;
  void wait_writable(std::chrono::milliseconds limit) override;
  void pause(std::chrono::milliseconds limit) override;
  void close() override;

 private:
  int fd_ = -1;
};

class PosixSerialPort final : public SerialPort {
 public:
  using MonotonicNow = std::function<std::chrono::steady_clock::time_point()>;

  // Time a port may spend without taking a byte, over a whole open-to-close.
  static constexpr std::chrono::milliseconds kStallBudget{2000};
  // A line that still moves gets this long to empty its queue before close.
  static constexpr std::chrono::milliseconds kDrainCeiling{10000};
  static constexpr std::chrono::milliseconds kStep{50};

  explicit PosixSerialPort(const Environment& env, std::unique_ptr<LineDevice> device = std::make_unique<TtyDevice>(),
                           MonotonicNow now = [] { return std::chrono::steady_clock::now(); });
  ~PosixSerialPort() override;
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  void open(int port_number) override;
  void send(std::string_view bytes) override;
  void close() override;
  // The device QVXPORTS gives the port; a problem when it is missing, is no
  // character device, or cannot be read and written.
  PortCheck check(int port_number) const override;

 private:
  // One wait for the transmitter; false when the line is to be given up.
  bool wait_for_transmitter();
  void drain();

  const Environment& env_;
  std::unique_ptr<LineDevice> device_;
  MonotonicNow now_;
  bool open_ = false;
  bool given_up_ = false;
  termios host_{};
  std::chrono::steady_clock::duration stalled_{};
};

}  // namespace zr
