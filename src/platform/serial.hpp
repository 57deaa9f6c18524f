#pragma once
// The serial-port driver: open a standard port COM1 to COM4, send texts to
// the caller, close. A port that cannot be opened makes the sends do nothing.
#include <string_view>

namespace zr {

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual void open(int port_number) = 0;
  virtual void send(std::string_view bytes) = 0;
  virtual void close() = 0;
};

// A port that goes nowhere.
class NullSerialPort final : public SerialPort {
 public:
  void open(int) override {}
  void send(std::string_view) override {}
  void close() override {}
};

}  // namespace zr
