// CHAIN.TXT, the 30-line drop file.
#include "dropfiles/chain_txt.hpp"

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {
// A local caller's rate is "0", or "KB" once a CHAIN.TXT has been written.
bool local_rate(const std::string& rate) { return rate == "0" || rate == "KB"; }
}  // namespace

void leave_chain_txt_rate(CallerRecord& c) {
  if (local_rate(c.baud_rate)) c.baud_rate = "KB";
}

Output build_chain_txt(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const bool local = local_rate(c.baud_rate);
  const std::string rate = local ? std::string("KB") : c.baud_rate;
  const std::string remote_flag = local ? "0" : "1";
  const std::string graphics_flag = c.graphics == "Y" ? "1" : "0";
  const std::string sysop_flag = c.is_sysop == "Y" ? "1" : "0";

  TextLines f;
  f.add("1");                                           // 1 user number
  f.add(c.full_name);                                   // 2 alias
  f.add(c.full_name);                                   // 3 full name
  f.add(" ");                                           // 4 call sign
  f.add("20");                                          // 5 age
  f.add("M");                                           // 6 sex
  f.add("100.00");                                      // 7 gold
  f.add(c.last_call_date);                              // 8 last date on
  f.add("80");                                          // 9 screen columns
  f.add("24");                                          // 10 screen lines
  f.add(c.security_level);                              // 11 security level
  f.add(sysop_flag);                                    // 12 sysop, "1" or "0"
  f.add("0");                                           // 13 co-sysop
  f.add(graphics_flag);                                 // 14 graphics, "1" or "0"
  f.add(remote_flag);                                   // 15 remote, "1" or "0"
  f.add(number_text(std::int32_t{c.time_left} * 60));   // 16 seconds left, in 32 bits
  f.add("");                                            // 17 general files directory
  f.add("");                                            // 18 data directory
  f.add("SYSOP.LOG");                                   // 19 log file name
  f.add(rate);                                          // 20 connect rate, "KB" local
  f.add(c.port_digit);                                  // 21 port, "0" local
  f.add(c.config.board_name);                           // 22 board name
  f.add(c.config.sysop_name);                           // 23 sysop name
  f.add("1");                                           // 24
  f.add("1");                                           // 25
  f.add("  ");                                          // 26
  f.add("  ");                                          // 27
  f.add("  ");                                          // 28
  f.add("  ");                                          // 29
  f.add(c.data_bits + c.parity + c.stop_bits);          // 30 line settings, as 8N1
  return Output::text(f.bytes());
}

}  // namespace zr
