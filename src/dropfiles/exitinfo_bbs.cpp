// EXITINFO.BBS, the QuickBBS 2.8x exit record: 903 bytes of Pascal strings,
// little-endian integers and flag bytes. Bytes 0 to 440 mean the same to
// every QuickBBS 2.x and RemoteAccess 1.x reader; the bytes whose meaning
// depends on the reader (the old password at 303, the event at 399, the
// menu stack at 455) hold zeros, which every reading takes as empty.
#include "dropfiles/exitinfo_bbs.hpp"

#include <algorithm>

#include "dropfiles/text_format.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using E = Encoding;
using V = FieldValue;

constexpr std::size_t kLength = 903;

bool graphics(const C& c) { return c.graphics == YesNo::yes; }
bool pausing(const C& c) { return numeric_value(c.page_length) > 0; }

// A 16-bit field filled from a caller text: its number, which the field
// takes as its low 16 bits when it lies in -32768 to 65535 (error 6 beyond).
V word(const std::string& text) { return V(numeric_value(text)); }

// MM/DD/YY as the format writes dates, MM-DD-YY.
V dashed(const std::string& date) {
  std::string d = date;
  std::replace(d.begin(), d.end(), '/', '-');
  return V(d);
}

// The connect rate: 0 for a local call; a rate above what 16 bits hold is
// written as 65535 rather than wrapped (a wrapped rate is some other rate,
// and 0 would say "local"), one below 0 as 0.
V baud_rate(const C& c) {
  if (local_call(c)) return V(0);
  return V(std::clamp(numeric_value(trim_right(c.baud_rate)), 0.0, 65535.0));
}

V attrib(const C& c) {
  std::uint8_t bits = 0x02;              // clear-screen codes
  if (pausing(c)) bits |= 0x04;          // more prompt
  if (graphics(c)) bits |= 0x08;         // ANSI
  return V(bits);
}

V one(const C&) { return V(1); }

// --- What a reader takes ------------------------------------------------------

std::int16_t int16_of(const V& v) { return static_cast<std::int16_t>(std::clamp(v.number, -32768.0, 32767.0)); }

void take_rate(const V& v, C& c) { c.baud_rate = number_text(static_cast<long long>(v.number)); }
void take_name(const V& v, C& c) { set_caller_name(c, v.text); }
void take_last_time(const V& v, C& c) {
  if (parse_time(v.text, c.last_call_time)) c.given.last_call = true;
}
void take_last_date(const V& v, C& c) {
  if (parse_date(v.text, c.last_call_date)) c.given.last_call = true;
}
// ANSI from the attributes; ANSI_Capable may say so too.
void take_attrib(const V& v, C& c) {
  c.graphics = yes_no((static_cast<unsigned>(v.number) & 0x08) != 0);
  c.given.graphics = true;
}
void take_ansi(const V& v, C& c) {
  if (v.number != 0) c.graphics = YesNo::yes;
}
void take_login_time(const V& v, C& c) {
  if (parse_time(v.text, c.logon_time)) c.time_on = c.logon_time;
}
// Kilobytes still allowed today: the limit is what is used and what is left.
void take_down_limit(const V& v, C& c) {
  c.download_k_limit = clamp16(std::int32_t{c.download_k_today} + v.number);
}
template <std::string C::*F>
void take_whole(const V& v, C& c) {
  c.*F = number_text(static_cast<long long>(v.number));
}
template <std::string C::*F>
void take_string(const V& v, C& c) {
  c.*F = v.text;
}
template <std::int16_t C::*F>
void take_int16(const V& v, C& c) {
  c.*F = int16_of(v);
}
template <std::int16_t C::*F, bool C::Given::*Mark>
void take_marked(const V& v, C& c) {
  c.*F = int16_of(v);
  c.given.*Mark = true;
}
void take_page_length(const V& v, C& c) {
  c.page_length = number_text(static_cast<long long>(v.number));
  c.given.page_length = true;
}

// The row order is the file's; the value of each row is the one place the
// field's content comes from.
const BoundField<C> kFields[] = {
    {"BaudRate", {0, 2, E::uint16}, baud_rate, take_rate},
    {"SysInfo.CallCount", {2, 4, E::int32}, nothing<C>},
    {"SysInfo.LastCallerName", {6, 36, E::pstr}, nothing<C>},
    {"SysInfo.LastCallerAlias", {42, 36, E::pstr}, nothing<C>},
    {"SysInfo spare", {78, 92, E::raw}, nothing<C>},
    {"TimeLog.StartDate", {170, 9, E::pstr}, nothing<C>},
    {"TimeLog.BusyPerHour", {179, 48, E::raw}, nothing<C>},
    {"TimeLog.BusyPerDay", {227, 14, E::raw}, nothing<C>},
    {"User.Name", {241, 36, E::pstr}, [](const C& c) -> V { return c.full_name; }, take_name},
    {"User.City", {277, 26, E::pstr}, [](const C& c) -> V { return c.city; }, take_string<&C::city>},
    // The old readers' password, the newer ones' language and CRC: zeros
    // read as "no password" in the one and as zeros in the other.
    {"User.Reserved (old password)", {303, 16, E::raw}, nothing<C>},
    {"User.DataPhone", {319, 13, E::pstr}, [](const C& c) -> V { return trim_right(c.data_phone); },
     take_string<&C::data_phone>},
    {"User.HomePhone", {332, 13, E::pstr}, [](const C& c) -> V { return trim_right(c.home_phone); },
     take_string<&C::home_phone>},
    {"User.LastTime", {345, 6, E::pstr}, [](const C& c) -> V { return c.last_call_time; }, take_last_time},
    {"User.LastDate", {351, 9, E::pstr}, [](const C& c) -> V { return dashed(c.last_call_date); }, take_last_date},
    {"User.Attrib", {360, 1, E::byte}, attrib, take_attrib},
    {"User.Flags", {361, 4, E::raw}, nothing<C>},
    {"User.Credit", {365, 2, E::uint16}, nothing<C>},
    {"User.Pending", {367, 2, E::uint16}, nothing<C>},
    // the messages a drop file said the caller left
    {"User.TimesPosted", {369, 2, E::uint16},
     [](const C& c) -> V { return std::clamp(c.messages_left.value_or(0), 0, 65535); },
     [](const V& v, C& c) { c.messages_left = static_cast<std::int32_t>(v.number); }},
    {"User.HighMsgRead", {371, 2, E::uint16}, nothing<C>},
    {"User.SecLvl", {373, 2, E::uint16}, [](const C& c) { return word(c.security_level); },
     [](const V& v, C& c) { c.security_level = number_text(level_read(static_cast<long long>(v.number))); }},
    {"User.Times", {375, 2, E::uint16}, [](const C& c) { return word(c.times_on); }, take_whole<&C::times_on>},
    {"User.Ups", {377, 2, E::uint16}, [](const C& c) -> V { return c.upload_count; },
     take_marked<&C::upload_count, &C::Given::transfers>},
    {"User.Downs", {379, 2, E::uint16}, [](const C& c) -> V { return c.download_count; },
     take_marked<&C::download_count, &C::Given::transfers>},
    {"User.UpK", {381, 2, E::uint16}, [](const C& c) -> V { return c.upload_k_total; },
     take_int16<&C::upload_k_total>},
    // today's kilobytes unless a drop file gave the total (DOOR.SYS line 49 does the same)
    {"User.DownK", {383, 2, E::uint16}, [](const C& c) -> V { return c.download_k_total.value_or(c.download_k_today); },
     [](const V& v, C& c) { c.download_k_total = int16_of(v); }},
    {"User.TodayK", {385, 2, E::int16}, [](const C& c) -> V { return c.download_k_today; },
     take_marked<&C::download_k_today, &C::Given::daily_counts>},
    {"User.Elapsed", {387, 2, E::int16}, [](const C& c) -> V { return c.time_used; }, take_int16<&C::time_used>},
    {"User.Len", {389, 2, E::int16}, [](const C& c) { return word(c.page_length); }, take_page_length},
    {"User.CombinedPtr", {391, 2, E::uint16}, nothing<C>},
    {"User.AliasPtr", {393, 2, E::uint16}, nothing<C>},
    {"User.Birthday", {395, 4, E::int32}, nothing<C>},
    {"EventInfo", {399, 19, E::raw}, nothing<C>},
    {"NetMailEntered", {418, 1, E::byte}, nothing<C>},
    {"EchoMailEntered", {419, 1, E::byte}, nothing<C>},
    {"LoginTime", {420, 6, E::pstr}, [](const C& c) -> V { return c.logon_time; }, take_login_time},
    // the run's date
    {"LoginDate", {426, 9, E::pstr}, [](const C& c) -> V { return dashed(c.call_date); }},
    {"TmLimit", {435, 2, E::int16}, [](const C& c) -> V { return c.time_left; }, take_int16<&C::time_left>},
    // seconds after midnight at logon
    {"LoginSec", {437, 4, E::int32}, [](const C& c) -> V { return minutes_of_hhmm(c.logon_time) * 60; }},
    {"Credit", {441, 4, E::int32}, nothing<C>},
    {"UserRecNum", {445, 2, E::int16}, [](const C& c) -> V { return c.record_number; },
     take_marked<&C::record_number, &C::Given::record_number>},
    {"ReadThru", {447, 2, E::uint16}, nothing<C>},
    {"PageTimes", {449, 2, E::int16}, nothing<C>},
    // kilobytes still allowed today, never below 0
    {"DownLimit", {451, 2, E::int16},
     [](const C& c) -> V { return std::clamp(std::int32_t{c.download_k_limit} - c.download_k_today, 0, 32767); },
     take_down_limit},
    {"WantChat", {453, 1, E::byte}, nothing<C>},
    {"GosubLevel", {454, 1, E::byte}, nothing<C>},
    {"GosubData", {455, 180, E::raw}, nothing<C>},
    {"Menu", {635, 9, E::pstr}, nothing<C>},
    {"ScreenClear", {644, 1, E::byte}, one},
    {"MorePrompts", {645, 1, E::byte}, [](const C& c) -> V { return std::uint8_t{pausing(c)}; }},
    {"GraphicsMode", {646, 1, E::byte}, [](const C& c) -> V { return std::uint8_t{graphics(c)}; }},
    {"ExternEdit", {647, 1, E::byte}, nothing<C>},
    {"ScreenLength", {648, 2, E::int16}, [](const C& c) { return word(c.page_length); }},
    // an error-correcting link unless a drop file said otherwise
    {"MNP_Connect", {650, 1, E::byte}, [](const C& c) -> V { return std::uint8_t{c.error_correcting.value_or(true)}; },
     [](const V& v, C& c) { c.error_correcting = v.number != 0; }},
    {"ChatReason", {651, 49, E::pstr}, nothing<C>},
    {"ExternLogoff", {700, 1, E::byte}, nothing<C>},
    {"ANSI_Capable", {701, 1, E::byte}, [](const C& c) -> V { return std::uint8_t{graphics(c)}; }, take_ansi},
    // 0 here: the language byte of this layout, which one reading takes for
    // RIP; RIP at 703 as the layout places it, when a drop file said so
    {"CurrentLanguage", {702, 1, E::byte}, nothing<C>},
    {"RIP_Active", {703, 1, E::byte}, [](const C& c) -> V { return std::uint8_t{rip(c)}; },
     [](const V& v, C& c) {
       if (v.number != 0) c.emulation = 3;
     }},
    {"ExtraSpace", {704, 199, E::raw}, nothing<C>},
};

const BoundLayout<C> kLayout{"EXITINFO.BBS", kLength, kFields};

}  // namespace

const BoundLayout<CallerRecord>& exitinfo_layout() { return kLayout; }


}  // namespace zr
