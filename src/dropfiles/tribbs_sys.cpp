// TRIBBS.SYS, the 20-line drop file: the board's 18 lines, the alias, and the
// RIP flag, which kits that read all 20 lines refuse the file without.
#include "dropfiles/tribbs_sys.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

std::string yes_no(bool yes) { return yes ? "Y" : "N"; }

// Names and the password are read through fixed buffers: a longer line
// would spill into the next one and shift every later value.
constexpr std::size_t kNameLength = 32;
constexpr std::size_t kPasswordLength = 12;

}  // namespace

Output build_tribbs_sys(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const ZrConfig& z = c.config;
  const bool local = c.call_mode == "LOCAL";
  const std::string name = c.full_name.substr(0, kNameLength);
  const std::string rate = local ? "0" : trim_right(c.baud_rate);
  // Either case selects the hardware handshake, as it does in PCBOARD.DAT.
  const bool rts_cts = upper_ascii(z.handshake) == "H";

  TextLines f;
  f.add(number_text(c.record_number));                    // 1 user record number
  f.add(name);                                            // 2 caller name, at most 32
  f.add(c.password.substr(0, kPasswordLength));           // 3 password, at most 12
  f.add(c.security_level);                                // 4 security level
  f.add(yes_no(c.menu_level == "EXPERT"));                // 5 expert mode
  f.add(yes_no(c.graphics == "Y"));                       // 6 ANSI
  f.add(number_text(c.time_left));                        // 7 minutes left this call
  f.add(trim_right(c.home_phone));                        // 8 phone number
  f.add(c.city);                                          // 9 city and state
  f.add(c.birth_date);                                    // 10 birth date MM/DD/YY
  f.add(c.node);                                          // 11 node number
  f.add(local ? "0" : number_text(c.port_number));        // 12 serial port, 0 local
  f.add(rate);                                            // 13 connect rate, 0 local
  f.add(rate);                                            // 14 port rate: the same, so no reader takes 0 for local
  f.add(yes_no(rts_cts));                                 // 15 RTS/CTS handshaking
  f.add("Y");                                             // 16 error-correcting connection
  f.add(z.board_name);                                    // 17 board name
  f.add(z.sysop_name);                                    // 18 sysop name
  f.add(name);                                            // 19 alias: the host keeps none
  f.add("N");                                             // 20 RIP graphics
  return Output::text(f.bytes());
}

}  // namespace zr
