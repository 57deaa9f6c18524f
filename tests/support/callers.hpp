#pragma once
// The callers of the tests, each named for how it differs from the others.
// Most start from JOHN Q PUBLIC of the sample BBS and set what their tests
// need on top.
#include <cstdint>
#include <string>

#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "support/harness.hpp"
#include "textio/record.hpp"

namespace zr::test {

// JOHN Q PUBLIC of the sample BBS as the readers and the call services
// leave him: remote on COM2 at 2400 (the host's five-character speed field
// without its padding), user record 3, 45 minutes left and 10 added.
inline CallerRecord sample_caller(const DateTime& now = kNow) {
  CallerRecord c = default_caller(now);
  c.full_name = "JOHN Q PUBLIC";
  c.first_name = "JOHN";
  c.last_name = "Q PUBLIC";  // the rest of the name field, without its padding
  c.city = "SPRINGFIELD, IL";
  c.password = "SECRET";
  c.home_phone = "217-555-0143 ";
  c.data_phone = "217-555-0142 ";
  c.security_level = "30";
  c.record_number = 3;
  c.is_sysop = YesNo::no;
  c.times_on = "121";
  c.page_length = "24";
  c.upload_count = 7;
  c.download_count = 93;
  c.last_call_date = "12/21/26";
  c.last_call_time = "19:42";
  c.logon_time = "20:15";
  c.time_left = 55;
  c.time_used = 5;
  c.graphics = YesNo::yes;
  c.caller_alarm = YesNo::yes;
  c.baud_rate = "2400";
  c.comm_port = "COM2";
  c.call_mode = CallMode::remote;
  c.port_digit = "2";
  c.port_number = 2;
  c.data_bits_number = 8;
  return c;
}

// The same caller on a seven-bit line, the rate locked at 19200 and the time
// forced to 600 minutes; a security level above a byte's range.
inline CallerRecord locked_caller() {
  CallerRecord c = sample_caller();
  c.baud_rate = "19200";
  c.baud_locked = RateLock::locked;
  c.data_bits = "7";
  c.parity = "E";
  c.parity_code = 2;
  c.data_bits_number = 7;
  c.time_left = 600;
  c.time_allowed = 600;
  c.time_used = 0;
  c.download_k_limit = 1000;
  c.security_level = "300";
  return c;
}

// The system operator at the local keyboard: record 1, node 3, logged on at 09:30.
inline CallerRecord local_sysop() {
  CallerRecord c = default_caller(DateTime{2026, 12, 22, 9, 45, 0});
  c.full_name = "SAM SYSOP";
  c.first_name = "SAM";
  c.last_name = "SYSOP";
  c.city = "SYSOP CITY, ST";
  c.password = "MASTER";
  c.home_phone = "555-555-0101 ";
  c.data_phone = "555-555-0100 ";
  c.security_level = "110";
  c.record_number = 1;
  c.is_sysop = YesNo::yes;
  c.times_on = "812";
  c.page_length = "23";
  c.upload_count = 40;
  c.download_count = 12;
  c.last_call_date = "12/20/26";
  c.last_call_time = "23:59";
  c.logon_time = "09:30";
  c.time_left = 115;
  c.time_used = 15;
  c.added_minutes = 10;
  c.credit_minutes = 5;
  c.screen_display = YesNo::no;
  c.printer = YesNo::yes;
  c.page_bell = YesNo::yes;
  c.baud_rate = "0";
  c.comm_port = "COM0";
  c.node = "3";
  c.call_mode = CallMode::local;
  c.port_digit = "0";
  c.baud_locked = RateLock::local;
  c.data_bits_number = 8;
  return c;
}


// ---- the sample caller with every field told apart ----------------------

// The sample caller with a distinct value in each field that no input
// fills, so that a line taken from the wrong field shows; ZR.DAT names the
// board and its sysop.
inline CallerRecord marked_caller() {
  CallerRecord c = sample_caller(kNow);
  c.page_length = "23";
  c.caller_alarm = YesNo::no;
  c.last_scan_date = "12/01/26";
  c.birth_date = "07/04/66";
  c.last_message_read = 77;
  c.protocol_letter = "Z";
  c.time_on = "20:17";
  c.time_allowed = 60;
  c.download_k_today = 1024;
  c.download_k_limit = 2048;
  c.download_files_today = 4;
  c.daily_file_limit = 20;
  c.node = "1";
  c.config.board_name = "THE SAMPLE BOARD";
  c.config.sysop_first_name = "SAM";
  c.config.sysop_last_name = "SYSOP";
  c.config.sysop_name = "SAM SYSOP";
  c.config.sysop_named = true;  // as ZR.DAT names him
  return c;
}

// The same caller at the local keyboard, without graphics.
inline CallerRecord marked_local_caller() {
  CallerRecord c = marked_caller();
  c.baud_rate = "0";
  c.comm_port = "COM0";
  c.call_mode = CallMode::local;
  c.port_digit = "0";
  c.port_number = 0;
  c.baud_locked = RateLock::local;
  c.graphics = YesNo::no;
  return c;
}

// ---- callers read from the host's own records ---------------------------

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
  c = fill_from_pcboard_sys(sys, c);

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
  c = fill_from_users(user, c);

  derive_connection(c);
  detect_sysop(c);
  return c;
}

// ---- MARY MODEM on another board ---------------------------------------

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
struct HubLine {
  std::string speed = "2400 ";  // the host's five-character connect speed ("0" for Local)
  std::string port_digit = "2";
  std::string locked_baud;  // ZR.DAT line 5
};

// MARY MODEM, not the sysop, as a run makes her: defaults, the host's
// values, then the derivation and the sysop detection.
inline CallerRecord hub_caller_on(const HubLine& line, ZrConfig z = hub_config()) {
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

// MARY MODEM on The Hub, remote on COM2 at 2400; at the local keyboard.
inline CallerRecord hub_caller() { return hub_caller_on({}); }
inline CallerRecord hub_local_caller() { return hub_caller_on({"0", "0", ""}); }

}  // namespace zr::test
