// USERS in the 14.x layout: the caller's 400-byte record as the reader takes
// it in and as the 14 writer gives it to doors, one row per field.
#include "host/users.hpp"

#include "caller/ranges.hpp"
#include "host/host_writers.hpp"
#include "host/missing_file.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

namespace f = users14;
using C = CallerRecord;
using V = FieldValue;

// MM/DD/YY split at its two slashes and joined as year, month, day; a date
// without two slashes cannot be split (error 5).
std::string date_yymmdd(const std::string& d) {
  // For "03/15/94" the slashes are at 2 and 5, so the pieces "94", "03" and "15" join as "940315".
  const auto first = d.find('/');
  // When there is no first slash, its npos is carried over, so the single test below covers a date
  // with no slash as well as one with a single slash. Searching from npos + 1 would wrap round to
  // position 0.
  const auto second = first == std::string::npos ? first : d.find('/', first + 1);
  if (second == std::string::npos) throw Failure(err::invalid_argument);
  // The pieces are moved as they stand, neither padded nor checked as numbers. The result has six
  // characters only if month, day and year have two each: "3/5/94" would give "9435".
  return d.substr(second + 1) + d.substr(0, first) + d.substr(first + 1, second - first - 1);
}

// The last call's date must be splittable for a record to be written at all; the scan and expiry
// rows also fall back on it when no drop file gave them a date.
V yymmdd(const C& c) { return date_yymmdd(c.last_call_date); }
// Serves both the current level and the level after expiry, so a written record carries the same
// level in each.
V level(const C& c) { return level_in_byte(c.security_level); }  // a level below 0 is no byte (error 5)
V blanks5(const C&) { return std::string(5, ' '); }

// A whole number field as the caller record holds it, decimal text.
std::string text_of(const V& v) { return number_text(static_cast<long long>(v.number)); }

// A row's second function, where present, stores the field into the caller when a record is read.
// Rows without one are written only: reading leaves the caller's name, password, protocol and
// expiry date as earlier input set them. Security level, call count and page length go back as
// decimal text, because the caller holds them as strings.
const BoundField<C> kFields[] = {
    {"caller's name", f::name, [](const C& c) -> V { return c.full_name; }},
    {"city", f::city, [](const C& c) -> V { return c.city; }, [](const V& v, C& c) { c.city = trim_right(v.text); }},
    {"password", f::password, [](const C& c) -> V { return c.password; }, nullptr, kSecret},
    // all 13 characters, as stored
    {"business (data) phone", f::data_phone, [](const C& c) -> V { return c.data_phone; },
     [](const V& v, C& c) { c.data_phone = v.text; }},
    {"home (voice) phone", f::home_phone, [](const C& c) -> V { return c.home_phone; },
     [](const V& v, C& c) { c.home_phone = v.text; }},
    {"last call YYMMDD", f::last_call_date, yymmdd,
     [](const V& v, C& c) { c.last_call_date = yymmdd_to_mmddyy(v.text); }},
    {"last call HH:MM", f::last_call_time, [](const C& c) -> V { return c.last_call_time; },
     [](const V& v, C& c) { c.last_call_time = v.text; }},
    {"expert mode", f::expert_mode, [](const C& c) -> V { return users_expert_flag(c); }},
    {"protocol", f::protocol, [](const C& c) -> V { return users_protocol(c, "Z"); }},
    {"packed flags", f::packed_flags, [](const C&) -> V { return std::uint8_t{' '}; }},
    {"last directory scan YYMMDD", f::last_dir_scan, [](const C& c) -> V { return date_yymmdd(users_scan_date(c)); }},
    // a stored 0 is what the host gave: it stays 0, never the sysop's 255
    {"security level, at most 255", f::security_level, level,
     [](const V& v, C& c) { c.security_level = text_of(v); }},
    {"number of calls", f::times_on, [](const C& c) -> V { return int16_or_overflow(numeric_value(c.times_on)); },
     [](const V& v, C& c) { c.times_on = text_of(v); }},
    {"page length", f::page_length, [](const C& c) -> V { return numeric_value(c.page_length); },
     [](const V& v, C& c) { c.page_length = text_of(v); }},
    {"uploads", f::uploads, [](const C& c) -> V { return c.upload_count; },
     [](const V& v, C& c) { c.upload_count = static_cast<std::int16_t>(v.number); }},
    {"downloads", f::downloads, [](const C& c) -> V { return c.download_count; },
     [](const V& v, C& c) { c.download_count = static_cast<std::int16_t>(v.number); }},
    {"bytes downloaded today: the daily file limit", f::bytes_down_today,
     [](const C& c) -> V { return c.daily_file_limit; }},
    {"comment 1", f::comment1, [](const C& c) -> V { return c.comment.value_or(""); }},
    {"comment 2", f::comment2, nothing<C>},
    {"elapsed time on", f::elapsed_on, nothing<C>},
    {"expiry date YYMMDD", f::expiry_date, [](const C& c) -> V { return date_yymmdd(users_expiry_date(c)); }},
    {"security level after expiry, at most 255", f::expired_security, level},
    {"last conference", f::last_conference, [](const C&) -> V { return 1; }},
    {"conferences registered", f::conferences, blanks5},
    {"conferences registered after expiry", f::expired_conferences, blanks5},
    {"conferences scanned", f::scan_conferences, blanks5},
    {"total bytes downloaded", f::total_bytes_down, nothing<C>},
    {"total bytes uploaded", f::total_bytes_up, nothing<C>},
    {"delete flag", f::delete_flag, [](const C&) -> V { return "N"; }},
    {"last message read, main conference", f::last_read_main, [](const C& c) -> V { return c.last_message_read; }},
    // a single 0.0, then blanks
    {"last message read, further conferences", f::last_read_more,
     [](const C&) -> V { return std::string(4, '\0') + std::string(152, ' '); }},
    {"reserved", f::reserved, [](const C&) -> V { return std::string(15, ' '); }},
};

// Reading in fill_from_users and writing through users14_layout share this one object, so a change
// to a row's offset reaches both directions.
const BoundLayout<C> kLayout{"USERS(14)", f::kLength, kFields};

}  // namespace

// Undoes date_yymmdd: "940315" becomes "03/15/94". The text needs at least four characters, since
// substr throws std::out_of_range when its start lies past the end; six blanks merely give blanks
// between slashes.
std::string yymmdd_to_mmddyy(const std::string& d) {
  return d.substr(2, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 2);
}

const BoundLayout<CallerRecord>& users14_layout() { return kLayout; }

// The caller comes in by value, is updated in place by the rows that can read, and is returned, so
// whatever the record doesn't supply survives from the earlier input.
CallerRecord fill_from_users(const Record& r, CallerRecord c) {
  read_record(kLayout, r, c);
  return c;
}

CallerRecord read_users(FileSystem& files, const std::string& directory, CallerRecord caller) {
  // Must come before the offset is worked out: record number 0 would make the subtraction -1,
  // which turns into a huge value as an unsigned 64-bit number.
  if (caller.record_number < 1) {
    throw Failure(err::bad_record_number)
        .explained("PCBOARD.SYS gives the caller record number " + std::to_string(caller.record_number) +
                   "; records of USERS count from 1");
  }
  // Record 1 starts at byte 0 and record 3 at 800. The cast comes before the multiplication, so
  // the product is formed in 64 bits.
  const auto offset = static_cast<std::uint64_t>(caller.record_number - 1) * f::kLength;
  // The caller's record must be there, whole: zero bytes in its place would
  // make up a caller the host never had.
  const std::string path = directory + "USERS";
  // Kept aside because the caller is moved from inside the try block, while the handler still
  // needs the number for its message.
  const std::int16_t record_number = caller.record_number;
  try {
    return fill_from_users(Record(named_when_missing(
                        kMissingUsers,
                        [&] {
                          // A missing file and a short read both have to raise a failure here;
                          // named_when_missing is handed a separate message for each.
                          return files.read_at(path, offset, f::kLength, FileSystem::IfMissing::fail,
                                               FileSystem::IfShort::fail);
                        },
                        kCallerNotInUsers)),
                           std::move(caller));
  } catch (Failure& failure) {
    // Only the failure for a record not wholly in the file gets the longer wording with the record
    // number and path. Others, such as a missing USERS, pass through with their own message.
    if (failure.message() == kCallerNotInUsers) {
      failure.reworded("USERS holds no whole record " + std::to_string(record_number) +
                       ", the caller's number in PCBOARD.SYS: " + files.both_paths(path));
    }
    // Rethrows the same object, caught by reference, so the new wording reaches the caller of
    // read_users.
    throw;
  }
}


}  // namespace zr
