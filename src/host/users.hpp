#pragma once
// USERS, the host's user file, records numbered from 1: 400-byte records in
// the 14.x layout, which serves the reader here and the 14.x writer, and
// 256-byte records in the 12 layout, which is only written.
#include <string>

#include "platform/files.hpp"
#include "caller/caller_record.hpp"
#include "textio/record.hpp"

namespace zr {

// What a caller's record holds where a drop file read in gave the value and
// the host's own record keeps a constant: the expert flag, the protocol
// letter and the first comment.
inline std::string users_expert_flag(const CallerRecord& c) {
  return c.given.menu_level && c.menu_level == "EXPERT" ? "Y" : "N";
}
inline std::string users_protocol(const CallerRecord& c, std::string_view otherwise) {
  return c.given.protocol && !c.protocol_letter.empty() ? c.protocol_letter.substr(0, 1) : std::string(otherwise);
}
// The last new-files scan and the expiry date a drop file gave (MM/DD/YY),
// else the last call's date, as the host's record has them.
inline std::string users_scan_date(const CallerRecord& c) {
  return c.given.last_scan_date ? c.last_scan_date : c.last_call_date;
}
inline std::string users_expiry_date(const CallerRecord& c) { return c.expiry_date.value_or(c.last_call_date); }

namespace users14 {
inline constexpr std::size_t kLength = 400;
using E = Encoding;
inline constexpr Field name{0, 25, E::text};
inline constexpr Field city{25, 24, E::text};
inline constexpr Field password{49, 12, E::text};
inline constexpr Field data_phone{61, 13, E::text};  // business (data) phone
inline constexpr Field home_phone{74, 13, E::text};  // home (voice) phone
inline constexpr Field last_call_date{87, 6, E::text};  // YYMMDD
inline constexpr Field last_call_time{93, 5, E::text};  // HH:MM
inline constexpr Field expert_mode{98, 1, E::text};
inline constexpr Field protocol{99, 1, E::text};
inline constexpr Field packed_flags{100, 1, E::byte};
inline constexpr Field last_dir_scan{101, 6, E::text};  // YYMMDD
inline constexpr Field security_level{107, 1, E::byte};
inline constexpr Field times_on{108, 2, E::int16};
inline constexpr Field page_length{110, 1, E::byte};
inline constexpr Field uploads{111, 2, E::int16};
inline constexpr Field downloads{113, 2, E::int16};
inline constexpr Field bytes_down_today{115, 8, E::ieee_double};
inline constexpr Field comment1{123, 30, E::text};
inline constexpr Field comment2{153, 30, E::text};
inline constexpr Field elapsed_on{183, 2, E::int16};
inline constexpr Field expiry_date{185, 6, E::text};  // YYMMDD
inline constexpr Field expired_security{191, 1, E::byte};
inline constexpr Field last_conference{192, 1, E::byte};
inline constexpr Field conferences{193, 5, E::raw};
inline constexpr Field expired_conferences{198, 5, E::raw};
inline constexpr Field scan_conferences{203, 5, E::raw};
inline constexpr Field total_bytes_down{208, 8, E::ieee_double};
inline constexpr Field total_bytes_up{216, 8, E::ieee_double};
inline constexpr Field delete_flag{224, 1, E::text};
inline constexpr Field last_read_main{225, 4, E::ieee_single};
inline constexpr Field last_read_more{229, 156, E::raw};
inline constexpr Field reserved{385, 15, E::raw};
}  // namespace users14

namespace users12 {
inline constexpr std::size_t kLength = 256;
using E = Encoding;
inline constexpr Field name{0, 25, E::text};
inline constexpr Field city{25, 24, E::text};
inline constexpr Field password{49, 12, E::text};
inline constexpr Field data_phone{61, 13, E::text};
inline constexpr Field home_phone{74, 13, E::text};
inline constexpr Field last_call_date{87, 8, E::text};  // MM-DD-YY
inline constexpr Field last_call_time{95, 5, E::text};  // written as blanks
inline constexpr Field expert_mode{100, 1, E::text};
inline constexpr Field protocol{101, 1, E::text};
inline constexpr Field conferences{102, 9, E::text};  // one digit per conference
inline constexpr Field last_conference{111, 1, E::text};
inline constexpr Field delete_flag{112, 1, E::text};
inline constexpr Field last_dir_scan{113, 6, E::text};  // YYDDMM
inline constexpr Field security_level{119, 2, E::int16};
inline constexpr Field times_on{121, 2, E::int16};
inline constexpr Field page_length{123, 2, E::int16};
inline constexpr Field counters{125, 20, E::raw};  // ten integers
inline constexpr Field uploads{145, 2, E::int16};
inline constexpr Field downloads{147, 2, E::int16};
inline constexpr Field time_used{149, 2, E::int16};
inline constexpr Field fixed_blank{151, 1, E::text};
inline constexpr Field expiry_date{152, 6, E::text};  // YYDDMM
inline constexpr Field expired_security{158, 2, E::int16};
inline constexpr Field expired_conferences{160, 9, E::text};  // one digit per conference
inline constexpr Field download_limit{169, 8, E::mbf_double};
inline constexpr Field comment1{177, 30, E::text};
inline constexpr Field comment2{207, 30, E::text};
inline constexpr Field reserved{237, 19, E::text};
}  // namespace users12

// The two layouts field by field, bound to the caller record: the 14 one is
// read and written, the 12 one only written.
const BoundLayout<CallerRecord>& users14_layout();
const BoundLayout<CallerRecord>& users12_layout();

// The caller read so far, as record `record_number` of `directory` +
// "USERS" (opened for reading only) fills it. A missing file fails with "Cannot Locate USERS file!", a record not
// wholly inside the file with "Caller Not Found In USERS file!", a record
// number below 1 with error 63.
[[nodiscard]] CallerRecord read_users(FileSystem& files, const std::string& directory, CallerRecord caller);

[[nodiscard]] CallerRecord fill_from_users(const Record& record, CallerRecord caller);

// YYMMDD as MM/DD/YY, characters moved without a look at them.
std::string yymmdd_to_mmddyy(const std::string& yymmdd);

}  // namespace zr
