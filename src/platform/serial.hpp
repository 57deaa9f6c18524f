#pragma once
// The serial-port driver: open a standard port COM1 to COM4, send texts to
// the caller, close. A port that cannot be opened makes the sends do nothing.
#include <string>
#include <string_view>

namespace zr {

// What opening a port would reach, found without opening it.
struct PortCheck {
  std::string device;   // empty: the port has no device, and the sends go nowhere
  std::string problem;  // empty when the device looks usable ("no such device")
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual void open(int port_number) = 0;
  virtual void send(std::string_view bytes) = 0;
  virtual void close() = 0;
  virtual PortCheck check(int /*port_number*/) const { return {}; }
};

// A port that goes nowhere.
class NullSerialPort final : public SerialPort {
 public:
  void open(int) override {}
  void send(std::string_view) override {}
  void close() override {}
};

}  // namespace zr
