#pragma once
// Test support for the drop-file writers: a caller record filled as a run
// fills it (ZR.DAT values, a PCBOARD.SYS record and a USERS record through
// the host readers, then the derivation and the sysop detection), and one
// writer called on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/build_kind.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "support/harness.hpp"
#include "textio/record.hpp"

namespace zr::test::dropb {

// What the host's files say of the call. The defaults are the sample BBS's
// caller: JOHN Q PUBLIC, record 3, remote on COM2 at 2400.
struct HostCall {
  std::string name = "JOHN Q PUBLIC";  // PCBOARD.SYS user name
  std::string speed = "2400";          // connect speed, blank-filled to 5; "Local"
  std::string port_digit = "2";        // "0" on a local call
  std::string graphics = "Y";          // "Y", "N" or "7" (seven data bits, even parity)
  std::string password = "SECRET";
  std::int16_t record_number = 3;
  std::int16_t minutes_left = 45;
  std::int16_t added_minutes = 10;  // added into time_left by the reader
  std::int16_t time_used = -5;      // stored negative
  std::uint8_t security = 30;       // USERS
  std::int16_t uploads = 7;         // USERS
  std::int16_t downloads = 93;      // USERS
  std::string locked_baud;          // ZR.DAT line 5
};

// The sample's other caller, at the local keyboard.
inline HostCall local_call() {
  HostCall h;
  h.name = "MARY MODEM";
  h.speed = "Local";
  h.port_digit = "0";
  h.graphics = "N";
  h.password = "MODEM";
  h.record_number = 2;
  h.minutes_left = 30;
  h.added_minutes = 0;
  h.time_used = -12;
  h.security = 20;
  h.uploads = 3;
  h.downloads = 80;
  return h;
}

inline CallerRecord host_caller(const HostCall& h = {}) {
  CallerRecord c = default_caller(kNow);  // 12/22/26 20:17
  c.config.board_name = "THE SAMPLE BOARD";
  c.config.sysop_first_name = "SAM";
  c.config.sysop_last_name = "SYSOP";
  c.comm_port = "COM2";
  c.config.locked_baud = h.locked_baud;
  c.config.handshake = "H";
  c.config.doorway_path = "D:\\DOORWAY\\";
  c.config.doorway_kind = "DOOR.SYS";
  c.config.sysop_name = "SAM SYSOP";
  c.config.sysop_named = true;  // as ZR.DAT names him

  namespace p = pcboard_sys14;
  Record sys(p::kLength);
  sys.put_flag(p::screen_display, true);
  sys.put_text(p::graphics, h.graphics);
  sys.put_text(p::port_speed, h.speed);
  sys.put_text(p::connect_speed, h.speed);
  sys.put_int16(p::record_number, h.record_number);
  sys.put_text(p::password, h.password);
  sys.put_int16(p::time_used, h.time_used);
  sys.put_text(p::logon_time, "20:15");
  sys.put_int16(p::added_minutes, h.added_minutes);
  sys.put_text(p::full_name, h.name);
  sys.put_int16(p::minutes_left, h.minutes_left);
  sys.put_text(p::node, " ");
  sys.put_text(p::port_digit, h.port_digit);
  fill_from_pcboard_sys(sys, c);

  namespace u = users14;
  Record user(u::kLength);
  user.put_text(u::name, h.name);
  user.put_text(u::city, "SPRINGFIELD, IL");
  user.put_text(u::last_call_date, "261221");
  user.put_text(u::last_call_time, "19:42");
  user.put_byte(u::security_level, h.security);
  user.put_int16(u::times_on, 121);
  user.put_byte(u::page_length, 24);
  user.put_int16(u::uploads, h.uploads);
  user.put_int16(u::downloads, h.downloads);
  fill_from_users(user, c);

  derive_connection(c);
  detect_sysop(c);
  return c;
}

// One writer called on a caller, as the dispatch calls it.
struct WriterCall {
  CallerRecord caller;
  RunSettings settings = [] {
    RunSettings s;
    s.door_type = "FORCE";
    s.input_path = "C:\\PCB\\";
    s.output_path = "C:\\DOORS\\";
    return s;
  }();

  explicit WriterCall(CallerRecord c = host_caller()) : caller(std::move(c)) {}

  Output build(std::string_view writer) {
    WriterInput in{caller, settings, settings.output_path, kNow};
    return test::build_kind(writer, in);
  }

  // A text file's lines; fails the test unless it is a text file in CR LF.
  std::vector<std::string> lines(std::string_view writer) {
    Output out = build(writer);
    EXPECT_EQ(out.mode, Output::Mode::replace);
    return crlf_lines(out.bytes);
  }
};

}  // namespace zr::test::dropb

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace dropb;
}  // namespace zr::test
