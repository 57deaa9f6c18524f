// USERS in the 12 layout: 256-byte records, dates as MM-DD-YY and YYDDMM.
#include "caller/ranges.hpp"
#include "host/host_writers.hpp"
#include "host/users.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// Characters from position `from` (counted from 1), as many as there are.
std::string mid(const std::string& text, std::size_t from, std::size_t count) {
  // Position 1 is index 0. The test keeps substr from throwing when the text ends early: in
  // "03/15", position 7 gives an empty string, while position 4 with count 2 gives "15".
  return from - 1 < text.size() ? text.substr(from - 1, count) : std::string();
}

// Counting from the end makes the width of the year irrelevant: "03/15/99" and "03/15/1999" both
// give "99". A text of two characters or fewer comes back whole.
std::string last_two(const std::string& text) { return text.size() > 2 ? text.substr(text.size() - 2) : text; }

// MM/DD/YY as MM-DD-YY.
std::string date_mm_dd_yy(const std::string& d) { return mid(d, 1, 2) + "-" + mid(d, 4, 2) + "-" + mid(d, 7, 2); }

// MM/DD/YY as YYDDMM: year, day, month.
std::string date_yyddmm(const std::string& d) { return last_two(d) + mid(d, 4, 2) + mid(d, 1, 2); }

}  // namespace

// The 14.x writer uses this too, with its own record length. With 256-byte records, record 1
// starts at byte 0 and record 3 at byte 512.
std::uint64_t users_offset(const CallerRecord& c, std::size_t record_length) {
  // Checked before the subtraction, because a number below 1 would turn into a huge unsigned
  // offset.
  if (c.record_number < 1) throw Failure(err::bad_record_number);
  // The cast comes before the multiplication, so the product is formed in 64 bits.
  return static_cast<std::uint64_t>(c.record_number - 1) * record_length;
}

namespace {

namespace f = users12;
using C = CallerRecord;
using V = FieldValue;

// Both security fields in the table use this, so the level after expiry equals the level before
// it.
V level(const C& c) { return int16_or_overflow(level_in_byte(c.security_level)); }

// Each row ties a label and a field to a function that gives the value for a caller. The declared
// return type V lets text and numbers share one function signature. A last call on 03/15/99 is
// written as 03-15-99, while a scan or expiry date of the same day becomes 991503.
const BoundField<C> kFields[] = {
    {"caller's name", f::name, [](const C& c) -> V { return c.full_name; }},
    {"city", f::city, [](const C& c) -> V { return c.city; }},
    {"password", f::password, [](const C& c) -> V { return c.password; }, nullptr, kSecret},
    {"business (data) phone", f::data_phone, [](const C& c) -> V { return c.data_phone; }},
    {"home (voice) phone", f::home_phone, [](const C& c) -> V { return c.home_phone; }},
    {"last call MM-DD-YY", f::last_call_date, [](const C& c) -> V { return date_mm_dd_yy(c.last_call_date); }},
    {"last call time, blank", f::last_call_time, nothing<C>},
    {"expert mode", f::expert_mode, [](const C& c) -> V { return users_expert_flag(c); }},
    {"protocol", f::protocol, [](const C& c) -> V { return users_protocol(c, "N"); }},
    {"conferences", f::conferences, [](const C&) -> V { return "000000000"; }},
    {"last conference", f::last_conference, [](const C&) -> V { return "0"; }},
    {"delete flag", f::delete_flag, [](const C&) -> V { return "N"; }},
    {"last directory scan YYDDMM", f::last_dir_scan, [](const C& c) -> V { return date_yyddmm(users_scan_date(c)); }},
    {"security level, at most 255", f::security_level, level},
    {"number of calls", f::times_on, [](const C& c) -> V { return int16_or_overflow(numeric_value(c.times_on)); }},
    {"page length", f::page_length, [](const C& c) -> V { return int16_or_overflow(numeric_value(c.page_length)); }},
    {"ten integers 0", f::counters, nothing<C>},
    {"uploads", f::uploads, [](const C& c) -> V { return c.upload_count; }},
    {"downloads", f::downloads, [](const C& c) -> V { return c.download_count; }},
    {"time used", f::time_used, [](const C& c) -> V { return c.time_used; }},
    {"one blank", f::fixed_blank, nothing<C>},
    {"expiry date YYDDMM", f::expiry_date, [](const C& c) -> V { return date_yyddmm(users_expiry_date(c)); }},
    {"security level after expiry, at most 255", f::expired_security, level},
    {"conferences after expiry", f::expired_conferences, [](const C&) -> V { return "100000000"; }},
    {"download limit", f::download_limit, [](const C&) -> V { return 1000.0; }},
    {"comment 1", f::comment1, [](const C& c) -> V { return c.comment.value_or(""); }},
    {"comment 2", f::comment2, nothing<C>},
    {"reserved", f::reserved, nothing<C>},
};

const BoundLayout<C> kLayout{"USERS(12)", f::kLength, kFields};

}  // namespace

const BoundLayout<CallerRecord>& users12_layout() { return kLayout; }


}  // namespace zr
