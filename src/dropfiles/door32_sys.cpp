// DOOR32.SYS, the 11-line drop file of today's doors.
#include "dropfiles/door32_sys.hpp"

#include "caller/run_context.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

Output build_door32_sys(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const bool local = c.call_mode == "LOCAL";

  TextLines f;
  f.add(local ? "0" : "1");                             // 1 comm type: 0 local, 1 serial
  f.add(local ? "0" : number_text(c.port_number));      // 2 comm handle: the port the door opens
  f.add(local ? "0" : c.baud_rate);                     // 3 connect rate
  f.add(kTitle);                                        // 4 BBS software name and version
  f.add(number_text(c.record_number));                  // 5 user record number
  f.add(c.full_name);                                   // 6 real name
  f.add(c.full_name);                                   // 7 alias: the host keeps none
  f.add(c.security_level);                              // 8 security level
  f.add(number_text(c.time_left));                      // 9 minutes left
  f.add(c.graphics == "Y" ? "1" : "0");                 // 10 emulation: 1 ANSI, 0 ASCII
  f.add(c.node);                                        // 11 node
  return Output::text(f.bytes());
}

}  // namespace zr
