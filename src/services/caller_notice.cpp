#include "services/call_services.hpp"

namespace zr {

namespace {
// The four transmissions: an empty line and the title, the two lines of the
// support notice, and an empty line.
constexpr std::string_view kNotice[] = {
    "\r\nThe Pelorix v3.1 Online!\r\n",
    "Drop files for every door, from one PCBoard-style host.\r\n",
    "Questions about this program go to your system operator.\r\n",
    "\r\n",
};
}  // namespace

void send_caller_notice(RunContext& ctx) {
  if (ctx.caller.call_mode != CallMode::remote) return;
  SerialPort& port = ctx.os.serial;
  // The line keeps the speed and format the host set; a port other than
  // COM1 to COM4 opens nothing and the sends do nothing.
  port.open(ctx.caller.port_number);
  // A run stopped by a signal in the middle of the notice still gives the
  // line back with the host's settings.
  struct Closing {
    SerialPort& port;
    ~Closing() { port.close(); }
  } closing{port};
  for (std::string_view text : kNotice) port.send(text);
}

}  // namespace zr
