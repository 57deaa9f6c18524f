#pragma once
// ACTIVITY.QVX, the activity log in the input path: one 69-byte record per
// run with -A, no separators, record n at byte 69 x (n - 1).
#include <cstdint>
#include <string_view>

#include "caller/caller_record.hpp"
#include "textio/record.hpp"
#include "textio/remarks.hpp"

namespace zr {

namespace activity_record {
inline constexpr std::size_t kLength = 69;
using E = Encoding;
inline constexpr Field caller_name{0, 30, E::text};
inline constexpr Field door_note{30, 20, E::text};  // the -A text
inline constexpr Field date{50, 8, E::text};        // MM/DD/YY
inline constexpr Field time{58, 5, E::text};        // HH:MM at the start of the run
inline constexpr Field connect_rate{63, 5, E::text};
inline constexpr Field graphics{68, 1, E::text};    // "Y" or "N"
}  // namespace activity_record

inline constexpr const char* kActivityLogName = "ACTIVITY.QVX";

// What a record is made of: the caller and the -A text.
struct ActivityEntry {
  const CallerRecord& caller;
  std::string_view note;
};

// The record's layout, field by field.
const BoundLayout<ActivityEntry>& activity_layout();

// The record of this run.
Record build_activity_record(const CallerRecord& caller, std::string_view note);

// What an explanation says of a log with no record.
inline constexpr std::string_view kNoActivityYet = "no run has been logged yet (a run with -A adds a record)";

// What a record holds that is not of its fields' forms (the date, the
// time, the rate, the graphics flag), as findings on record `number`.
Remarks activity_record_remarks(std::string_view record, std::size_t number);

// Where the next record goes in a log of `length` bytes: after the records
// the length holds, counted to the nearest whole record (a damaged tail of
// 34 bytes or less is written over, one of 35 or more is left as a record).
std::uint64_t next_activity_offset(std::uint64_t length);

}  // namespace zr
