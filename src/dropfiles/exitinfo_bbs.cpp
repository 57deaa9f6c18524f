// EXITINFO.BBS, the QuickBBS 2.8x exit record: 903 bytes of Pascal strings,
// little-endian integers and flag bytes. Bytes 0 to 440 mean the same to
// every QuickBBS 2.x and RemoteAccess 1.x reader; the bytes whose meaning
// depends on the reader (the old password at 303, the event at 399, the
// menu stack at 455) hold zeros, which every reading takes as empty.
#include "dropfiles/exitinfo_bbs.hpp"

#include <algorithm>

#include "platform/failure.hpp"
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

// The row order is the file's; the value of each row is the one place the
// field's content comes from.
const BoundField<C> kFields[] = {
    {"BaudRate", {0, 2, E::uint16}, baud_rate},
    {"SysInfo.CallCount", {2, 4, E::int32}, nothing<C>},
    {"SysInfo.LastCallerName", {6, 36, E::pstr}, nothing<C>},
    {"SysInfo.LastCallerAlias", {42, 36, E::pstr}, nothing<C>},
    {"SysInfo spare", {78, 92, E::raw}, nothing<C>},
    {"TimeLog.StartDate", {170, 9, E::pstr}, nothing<C>},
    {"TimeLog.BusyPerHour", {179, 48, E::raw}, nothing<C>},
    {"TimeLog.BusyPerDay", {227, 14, E::raw}, nothing<C>},
    {"User.Name", {241, 36, E::pstr}, [](const C& c) -> V { return c.full_name; }},
    {"User.City", {277, 26, E::pstr}, [](const C& c) -> V { return c.city; }},
    // The old readers' password, the newer ones' language and CRC: zeros
    // read as "no password" in the one and as zeros in the other.
    {"User.Reserved (old password)", {303, 16, E::raw}, nothing<C>},
    {"User.DataPhone", {319, 13, E::pstr}, [](const C& c) -> V { return trim_right(c.data_phone); }},
    {"User.HomePhone", {332, 13, E::pstr}, [](const C& c) -> V { return trim_right(c.home_phone); }},
    {"User.LastTime", {345, 6, E::pstr}, [](const C& c) -> V { return c.last_call_time; }},
    {"User.LastDate", {351, 9, E::pstr}, [](const C& c) -> V { return dashed(c.last_call_date); }},
    {"User.Attrib", {360, 1, E::byte}, attrib},
    {"User.Flags", {361, 4, E::raw}, nothing<C>},
    {"User.Credit", {365, 2, E::uint16}, nothing<C>},
    {"User.Pending", {367, 2, E::uint16}, nothing<C>},
    {"User.TimesPosted", {369, 2, E::uint16}, nothing<C>},
    {"User.HighMsgRead", {371, 2, E::uint16}, nothing<C>},
    {"User.SecLvl", {373, 2, E::uint16}, [](const C& c) { return word(c.security_level); }},
    {"User.Times", {375, 2, E::uint16}, [](const C& c) { return word(c.times_on); }},
    {"User.Ups", {377, 2, E::uint16}, [](const C& c) -> V { return c.upload_count; }},
    {"User.Downs", {379, 2, E::uint16}, [](const C& c) -> V { return c.download_count; }},
    {"User.UpK", {381, 2, E::uint16}, [](const C& c) -> V { return c.upload_k_total; }},
    // the only download kilobytes the caller record holds
    {"User.DownK", {383, 2, E::uint16}, [](const C& c) -> V { return c.download_k_today; }},
    {"User.TodayK", {385, 2, E::int16}, [](const C& c) -> V { return c.download_k_today; }},
    {"User.Elapsed", {387, 2, E::int16}, [](const C& c) -> V { return c.time_used; }},
    {"User.Len", {389, 2, E::int16}, [](const C& c) { return word(c.page_length); }},
    {"User.CombinedPtr", {391, 2, E::uint16}, nothing<C>},
    {"User.AliasPtr", {393, 2, E::uint16}, nothing<C>},
    {"User.Birthday", {395, 4, E::int32}, nothing<C>},
    {"EventInfo", {399, 19, E::raw}, nothing<C>},
    {"NetMailEntered", {418, 1, E::byte}, nothing<C>},
    {"EchoMailEntered", {419, 1, E::byte}, nothing<C>},
    {"LoginTime", {420, 6, E::pstr}, [](const C& c) -> V { return c.logon_time; }},
    {"LoginDate", {426, 9, E::pstr}, [](const C& c) -> V { return dashed(c.call_date); }},
    {"TmLimit", {435, 2, E::int16}, [](const C& c) -> V { return c.time_left; }},
    // seconds after midnight at logon
    {"LoginSec", {437, 4, E::int32}, [](const C& c) -> V { return minutes_of_hhmm(c.logon_time) * 60; }},
    {"Credit", {441, 4, E::int32}, nothing<C>},
    {"UserRecNum", {445, 2, E::int16}, [](const C& c) -> V { return c.record_number; }},
    {"ReadThru", {447, 2, E::uint16}, nothing<C>},
    {"PageTimes", {449, 2, E::int16}, nothing<C>},
    // kilobytes still allowed today, never below 0
    {"DownLimit", {451, 2, E::int16},
     [](const C& c) -> V { return std::clamp(std::int32_t{c.download_k_limit} - c.download_k_today, 0, 32767); }},
    {"WantChat", {453, 1, E::byte}, nothing<C>},
    {"GosubLevel", {454, 1, E::byte}, nothing<C>},
    {"GosubData", {455, 180, E::raw}, nothing<C>},
    {"Menu", {635, 9, E::pstr}, nothing<C>},
    {"ScreenClear", {644, 1, E::byte}, one},
    {"MorePrompts", {645, 1, E::byte}, [](const C& c) -> V { return std::uint8_t{pausing(c)}; }},
    {"GraphicsMode", {646, 1, E::byte}, [](const C& c) -> V { return std::uint8_t{graphics(c)}; }},
    {"ExternEdit", {647, 1, E::byte}, nothing<C>},
    {"ScreenLength", {648, 2, E::int16}, [](const C& c) { return word(c.page_length); }},
    // error-correcting link: the caller record does not hold it yet
    {"MNP_Connect", {650, 1, E::byte}, one},
    {"ChatReason", {651, 49, E::pstr}, nothing<C>},
    {"ExternLogoff", {700, 1, E::byte}, nothing<C>},
    {"ANSI_Capable", {701, 1, E::byte}, [](const C& c) -> V { return std::uint8_t{graphics(c)}; }},
    // 0 here and at 703: no RIP, whichever of the two a reader takes
    {"CurrentLanguage", {702, 1, E::byte}, nothing<C>},
    {"RIP_Active", {703, 1, E::byte}, nothing<C>},
    {"ExtraSpace", {704, 199, E::raw}, nothing<C>},
};

const BoundLayout<C> kLayout{"EXITINFO.BBS", kLength, kFields};

}  // namespace

const BoundLayout<CallerRecord>& exitinfo_layout() { return kLayout; }


}  // namespace zr
