#pragma once
// Three callers as the readers and the call services leave them.
#include "caller/caller_record.hpp"
#include "support/sample_caller.hpp"

namespace zr::test::hostw {

// JOHN Q PUBLIC, remote on COM2 at 2400, user record 3.
inline CallerRecord remote_caller() { return sample_caller(DateTime{2026, 12, 22, 20, 17, 5}); }

// The same caller on a seven-bit line, the rate locked at 19200 and the time
// forced to 600 minutes; a security level above a byte's range.
inline CallerRecord locked_caller() {
  CallerRecord c = remote_caller();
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

}  // namespace zr::test::hostw

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace hostw;
}  // namespace zr::test
