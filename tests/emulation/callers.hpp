#pragma once
#include "support/writer_call.hpp"
// Callers for the emulation writers, made as a run makes them: defaults, the
// host's values, then the derivation and the sysop detection.
#include <string>

#include "doortypes/catalogue.hpp"
#include "platform/environment.hpp"
#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"
#include "support/harness.hpp"

namespace zr::test::emu {

// A sysop John Smith on The Hub, port COM2 in ZR.DAT, hardware handshake.
inline ZrConfig hub_config() {
  ZrConfig z;
  z.board_name = "THE HUB";
  z.sysop_first_name = "JOHN";
  z.sysop_last_name = "SMITH";
  z.handshake = "H";
  z.sysop_name = "JOHN SMITH";
  z.sysop_named = true;
  return z;
}

// How the caller is connected, as PCBOARD.SYS and ZR.DAT give it.
struct Line {
  std::string speed = "2400 ";  // the host's five-character connect speed ("0" for Local)
  std::string port_digit = "2";
  std::string locked_baud;  // ZR.DAT line 5
};

inline CallerRecord caller_on(const Line& line, ZrConfig z = hub_config()) {
  CallerRecord c = default_caller(kNow);
  c.config = std::move(z);
  c.config.locked_baud = line.locked_baud;
  c.full_name = "MARY MODEM";
  c.first_name = "MARY";
  c.last_name = "MODEM";
  c.city = "BAUDVILLE, CA";
  c.graphics = YesNo::yes;
  c.baud_rate = line.speed;
  c.port_digit = line.port_digit;
  c.comm_port = "COM" + line.port_digit;
  derive_connection(c);
  detect_sysop(c);
  return c;
}

inline CallerRecord remote_caller() { return caller_on({}); }
inline CallerRecord local_caller() { return caller_on({"0", "0", ""}); }

}  // namespace zr::test::emu

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace emu;
}  // namespace zr::test
