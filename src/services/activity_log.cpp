#include "services/activity_log.hpp"

#include "services/call_services.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

namespace f = activity_record;
using A = ActivityEntry;
using V = FieldValue;

const BoundField<A> kFields[] = {
    {"caller's name", f::caller_name, [](const A& a) -> V { return a.caller.full_name; }},
    {"door note", f::door_note, [](const A& a) -> V { return a.note; }},
    {"date MM/DD/YY", f::date, [](const A& a) -> V { return a.caller.call_date; }},
    {"time HH:MM", f::time, [](const A& a) -> V { return a.caller.time_on; }},
    // after the lock; "0" for a local login
    {"connect rate", f::connect_rate, [](const A& a) -> V { return a.caller.baud_rate; }},
    {"graphics", f::graphics, [](const A& a) -> V { return std::string(yes_no_text(a.caller.graphics)); }},
};

const BoundLayout<A> kLayout{"ACTIVITY.QVX", f::kLength, kFields};

}  // namespace

const BoundLayout<ActivityEntry>& activity_layout() { return kLayout; }

Record build_activity_record(const CallerRecord& c, std::string_view note) {
  return write_record(kLayout, ActivityEntry{c, note});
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
  con.print(activity_folder(ctx.settings));
  con.color(colour::grey);
  con.line(".");

  // The record of the caller as the run has it here; it goes into the log
  // only once every file is written, so a run that fails later leaves the
  // log as it was. What would stop the write stops the run here.
  ctx.os.files.check_write(activity_folder(ctx.settings) + kActivityLogName, FileSystem::WriteKind::update);
  ctx.activity_record = build_activity_record(ctx.caller, ctx.settings.activity_note).bytes();
}

void append_activity_record(RunContext& ctx) {
  if (ctx.activity_record.empty()) return;
  // Measuring the log and writing the record happen under one lock, so
  // nodes logging at the same moment each get a record of their own.
  ctx.os.files.write_at_length(activity_folder(ctx.settings) + kActivityLogName, ctx.activity_record,
                               next_activity_offset);
}

Remarks activity_record_remarks(std::string_view record, std::size_t number) {
  struct Form {
    const Field& field;
    std::string_view label;
    bool (*sound)(std::string_view value);
    std::string_view what;
  };
  static constexpr Form kForms[] = {
      {f::date, "date", [](std::string_view v) { std::string out; return parse_date(v, out); }, "MM/DD/YY"},
      {f::time, "time", [](std::string_view v) { std::string out; return parse_time(v, out); }, "HH:MM"},
      {f::connect_rate, "connect rate", [](std::string_view v) { long long n = 0; return parse_whole(trimmed(v), n); },
       "a number"},
      {f::graphics, "graphics", [](std::string_view v) { YesNo out = YesNo::neither; return parse_yes_no(v, out); },
       "Y or N"},
  };
  Remarks remarks;
  for (const Form& form : kForms) {
    const std::string_view value = record.substr(form.field.offset, form.field.width);
    if (form.sound(value)) continue;
    remarks.push_back({true, "record " + std::to_string(number) + " " + std::string(form.label) + " " +
                                 visible(value) + ": not " + std::string(form.what)});
  }
  return remarks;
}

}  // namespace zr
