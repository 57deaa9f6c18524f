#include <algorithm>

#include "services/call_services.hpp"
#include "textio/text.hpp"

namespace zr {

void report_baud_lock(RunContext& ctx) {
  Console& con = ctx.os.console;
  con.column(kDetailColumn);
  con.color(colour::grey);
  if (ctx.caller.baud_locked == RateLock::locked) {
    con.print("Baud rate is locked at ");
    con.color(colour::magenta);
    con.print(ctx.caller.baud_rate);
    con.color(colour::grey);
    con.line(".");
  } else {
    con.print("Baud rate is");
    con.color(colour::magenta);
    con.print(" NOT");
    con.color(colour::grey);
    con.line(" locked.");
  }
}

void force_time(RunContext& ctx) {
  Console& con = ctx.os.console;
  CallerRecord& c = ctx.caller;
  con.column(kDetailColumn);
  con.color(colour::grey);
  if (ctx.settings.time_forced != YesNo::yes) {
    con.print("Users time has ");
    con.color(colour::magenta);
    con.print("NOT");
    con.color(colour::grey);
    con.line(" been forced.");
    return;
  }
  // Forcing only ever lowers the time. The minutes a format holds beside
  // those left (added, credit), which a door adds to them, go only as far
  // as the forced time: no file gives the door more.
  const std::int16_t forced = ctx.settings.forced_minutes;
  if (forced < c.time_left) c.time_left = forced;
  int room = std::max(0, forced - c.time_left);
  for (std::int16_t* extra : {&c.added_minutes, &c.credit_minutes}) {
    *extra = static_cast<std::int16_t>(std::clamp<int>(*extra, std::min<int>(*extra, 0), room));
    room -= std::max<int>(*extra, 0);
  }
  con.print("Users time has been forced to");
  con.color(colour::magenta);
  con.print(printed_integer(c.time_left));
  con.color(colour::grey);
  con.line("minutes.");
  c.time_allowed = c.time_left;
  c.time_used = 0;
  c.logon_time = c.time_on;
}

}  // namespace zr
