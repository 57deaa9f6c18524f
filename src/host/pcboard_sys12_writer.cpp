// PCBOARD.SYS in the 12.1 layout: 128 bytes, times as MBF seconds.
#include "host/host_writers.hpp"
#include "host/pcboard_sys.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

namespace f = pcboard_sys12;
using C = CallerRecord;
using V = FieldValue;

// "-1" graphics and " 0" plain on an eight-bit line; "7E" on any other.
V graphics_code(const C& c) {
  // The comparison is with the exact text "8", so graphics is looked at only on an eight-bit line.
  if (c.data_bits == "8" && c.graphics == YesNo::yes) return "-1";
  if (c.data_bits == "8" && c.graphics == YesNo::no) return " 0";
  // Catches what both tests above let through: a data_bits of "7" gives "7E" even when graphics is
  // yes, and so does an eight-bit line whose graphics equals neither yes nor no.
  return "7E";
}

// Each row pairs a label and a field with the function that yields its value. No row has a
// function to read the field back, which is why the password row needs a nullptr to fill that
// place before kSecret.
const BoundField<C> kFields[] = {
    {"screen display", f::screen_display, [](const C& c) -> V { return std::string(yes_no_text(c.screen_display)); }},
    {"printer", f::printer, [](const C& c) -> V { return std::string(yes_no_text(c.printer)); }},
    {"page bell", f::page_bell, [](const C& c) -> V { return std::string(yes_no_text(c.page_bell)); }},
    {"caller alarm", f::caller_alarm, [](const C& c) -> V { return std::string(yes_no_text(c.caller_alarm)); }},
    {"sysop flag", f::sysop_flag, nothing<C>},
    // cut to 4: "Loca" for a local call, "1440" for 14400
    {"connect speed", f::connect_speed, [](const C& c) -> V { return speed_text(c); }},
    {"full name", f::full_name, [](const C& c) -> V { return c.full_name; }},
    {"first name", f::first_name, [](const C& c) -> V { return c.first_name; }},
    {"graphics code", f::graphics, graphics_code},
    {"password", f::password, [](const C& c) -> V { return c.password; }, nullptr, kSecret},
    {"user record number", f::record_number, [](const C& c) -> V { return c.record_number; }},
    {"logon, seconds after midnight", f::logon_seconds, [](const C& c) -> V { return logon_minutes(c) * 60; }},
    // computed without a 16-bit wrap
    {"seconds allowed", f::seconds_allowed, [](const C& c) -> V { return c.time_allowed * 60.0; }},
    {"seconds used", f::seconds_used, nothing<C>},
    {"logon time HH:MM", f::logon_time, [](const C& c) -> V { return c.logon_time; }},
    {"fixed 1", f::fixed_one, [](const C&) -> V { return 1; }},
    {"integer -1, then seven integers 0", f::fixed_words, [](const C&) -> V { return int16_le(-1); }},
    {"two blanks", f::fixed_blanks, nothing<C>},
    {"added minutes", f::added_minutes, [](const C& c) -> V { return c.added_minutes; }},
    {"download limit, kilobytes", f::download_k, [](const C& c) -> V { return c.download_k_limit; }},
    {"credit minutes", f::credit_minutes, [](const C& c) -> V { return c.credit_minutes; }},
    {"language", f::language, nothing<C>},
    {"event active", f::event_active, nothing<C>},
    {"node chat status", f::chat_status, [](const C&) -> V { return "U"; }},
};

const BoundLayout<C> kLayout{"PCBOARD.SYS(12)", f::kLength, kFields};

}  // namespace

// Shared with the 14.x writer. Only the exact text "0" counts as a local call; other rates pass
// unchanged, and the width of the target field does the cutting.
std::string speed_text(const CallerRecord& c) { return c.baud_rate == "0" ? "Local" : c.baud_rate; }

// Returned as a double so that the seconds row can multiply freely: 13:30 is 810 minutes, hence
// 48600 seconds, beyond a 16-bit integer's 32767. The 14.x writer stores the minutes themselves
// and narrows them with int16_or_overflow.
double logon_minutes(const CallerRecord& c) { return minutes_of_hhmm(c.logon_time); }

const BoundLayout<CallerRecord>& pcboard_sys12_layout() { return kLayout; }


}  // namespace zr
