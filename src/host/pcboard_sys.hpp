#pragma once
// PCBOARD.SYS, the host's 128-byte call record. The 14.x layout serves the
// reader here and the 14.x writer; the 12.1 layout is only written.
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "caller/caller_record.hpp"
#include "textio/record.hpp"

namespace zr {

namespace pcboard_sys14 {
inline constexpr std::size_t kLength = 128;
using E = Encoding;
inline constexpr Field screen_display{0, 2, E::flag};
inline constexpr Field printer{2, 2, E::flag};
inline constexpr Field page_bell{4, 2, E::flag};
inline constexpr Field caller_alarm{6, 2, E::flag};
inline constexpr Field sysop_flag{8, 1, E::text};
inline constexpr Field error_corrected{9, 2, E::flag};
inline constexpr Field graphics{11, 1, E::text};  // "Y", "N" or "7" (seven-bit line)
inline constexpr Field chat_status{12, 1, E::text};
inline constexpr Field port_speed{13, 5, E::text};
inline constexpr Field connect_speed{18, 5, E::text};  // or "Local"
inline constexpr Field record_number{23, 2, E::int16};
inline constexpr Field first_name{25, 15, E::text};
inline constexpr Field password{40, 12, E::text};
inline constexpr Field logon_minutes{52, 2, E::int16};  // minutes after midnight
inline constexpr Field time_used{54, 2, E::int16};      // stored negative
inline constexpr Field logon_time{56, 5, E::text};      // HH:MM
inline constexpr Field minutes_allowed{61, 2, E::int16};
inline constexpr Field download_k{63, 2, E::int16};
inline constexpr Field conference{65, 1, E::byte};
inline constexpr Field conferences_joined{66, 5, E::raw};
inline constexpr Field conferences_scanned{71, 5, E::raw};
inline constexpr Field added_minutes{76, 2, E::int16};
inline constexpr Field credit_minutes{78, 2, E::int16};
inline constexpr Field language{80, 4, E::text};
inline constexpr Field full_name{84, 25, E::text};
inline constexpr Field minutes_left{109, 2, E::int16};
inline constexpr Field node{111, 1, E::byte};  // a blank when the system has no nodes
inline constexpr Field event_time{112, 5, E::text};
// Flags on the host; written as two blanks each, which no reader takes in.
inline constexpr Field event_active{117, 2, E::text};
inline constexpr Field slide_event{119, 2, E::text};
inline constexpr Field memorized_message{121, 4, E::ieee_single};
inline constexpr Field port_digit{125, 1, E::text};  // "0" for a local call
inline constexpr Field reserved{126, 2, E::raw};
}  // namespace pcboard_sys14

namespace pcboard_sys12 {
inline constexpr std::size_t kLength = 128;
using E = Encoding;
inline constexpr Field screen_display{0, 2, E::flag};
inline constexpr Field printer{2, 2, E::flag};
inline constexpr Field page_bell{4, 2, E::flag};
inline constexpr Field caller_alarm{6, 2, E::flag};
inline constexpr Field sysop_flag{8, 2, E::text};
inline constexpr Field connect_speed{10, 4, E::text};  // "Loca" for a local call
inline constexpr Field full_name{14, 27, E::text};
inline constexpr Field first_name{41, 15, E::text};
inline constexpr Field graphics{56, 2, E::text};  // "-1" graphics, " 0" plain, "7E" seven-bit line
inline constexpr Field password{58, 12, E::text};
inline constexpr Field record_number{70, 2, E::int16};
inline constexpr Field logon_seconds{72, 4, E::mbf_single};    // seconds after midnight
inline constexpr Field seconds_allowed{76, 4, E::mbf_single};
inline constexpr Field seconds_used{80, 4, E::mbf_single};
inline constexpr Field logon_time{84, 5, E::text};  // HH:MM
inline constexpr Field fixed_one{89, 2, E::int16};
inline constexpr Field fixed_words{91, 16, E::raw};  // integer -1, then seven integers 0
inline constexpr Field fixed_blanks{107, 2, E::text};
inline constexpr Field added_minutes{109, 2, E::int16};
inline constexpr Field download_k{111, 8, E::mbf_double};
inline constexpr Field credit_minutes{119, 2, E::int16};
inline constexpr Field language{121, 4, E::text};
inline constexpr Field event_active{125, 2, E::flag};
inline constexpr Field chat_status{127, 1, E::text};
}  // namespace pcboard_sys12

// The two layouts field by field, bound to the caller record: the 14.x one
// is read and written, the 12.1 one only written.
const BoundLayout<CallerRecord>& pcboard_sys14_layout();
const BoundLayout<CallerRecord>& pcboard_sys12_layout();

// The caller read so far, as record 1 of the input path's PCBOARD.SYS fills
// it. A missing file fails with "Cannot Locate BBS System file!", one shorter than
// 128 bytes with "BBS System file is too short!"; a name with no blank fails
// with error 5. The node is the node byte's, or "1" for a blank.
[[nodiscard]] CallerRecord read_pcboard_sys(FileSystem& files, const std::string& input_path, CallerRecord caller);

// The same, from the record's bytes.
[[nodiscard]] CallerRecord fill_from_pcboard_sys(const Record& record, CallerRecord caller);

}  // namespace zr
