#include "services/activity_log.hpp"

#include "services/call_services.hpp"

namespace zr {

Record build_activity_record(const CallerRecord& c, std::string_view note) {
  namespace f = activity_record;
  Record r(f::kLength);
  r.put_text(f::caller_name, c.full_name);
  r.put_text(f::door_note, note);
  r.put_text(f::date, c.call_date);
  r.put_text(f::time, c.time_on);
  r.put_text(f::connect_rate, c.baud_rate);  // after the lock; "0" for a local login
  r.put_text(f::graphics, c.graphics);
  return r;
}

std::uint64_t next_activity_offset(std::uint64_t length) {
  constexpr std::uint64_t n = activity_record::kLength;
  const std::uint64_t records = (length + n / 2) / n;  // 34 bytes round down, 35 up
  return records * n;
}

void update_activity_log(RunContext& ctx) {
  Console& con = ctx.os.console;
  con.column(kDetailColumn);
  if (!ctx.settings.activity_requested) {
    con.color(colour::grey);
    con.print("Activity log ");
    con.color(colour::magenta);
    con.print("NOT ");
    con.color(colour::grey);
    con.line("updated.");
    return;
  }
  con.color(colour::grey);
  con.print("Updating actvity log in path ");
  con.color(colour::magenta);
  con.print(ctx.settings.input_path);
  con.color(colour::grey);
  con.line(".");

  // Measuring the log and writing the record happen under one lock, so
  // nodes logging at the same moment each get a record of their own.
  const Record record = build_activity_record(ctx.caller, ctx.settings.activity_note);
  ctx.os.files.write_at_length(ctx.settings.input_path + kActivityLogName, record.bytes(), next_activity_offset);
}

}  // namespace zr
