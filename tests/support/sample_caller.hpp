#pragma once
// JOHN Q PUBLIC of the sample BBS as a run fills him: remote on COM2 at
// 2400 (the host's five-character speed field without its padding), user
// record 3, 45 minutes left and 10 added. Fixtures start from him and set
// what their tests need on top.
#include "caller/caller_record.hpp"

namespace zr::test {

inline CallerRecord sample_caller(const DateTime& now) {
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

}  // namespace zr::test
