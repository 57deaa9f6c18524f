// DOOR.SYS, the 52-line drop file.
#include "dropfiles/door_sys.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using G = CallerRecord::Given;
using L = LineForm;

constexpr const char* kStdioPort = "COM0:STDIO";
constexpr const char* kSocketPort = "COM0:SOCKET";

std::string name_shown(const WriterInput& in) { return in.caller.is_sysop == YesNo::yes ? "SYSOP" : in.caller.full_name; }

// COMn: for a serial caller, COM0: for a local one. A native door
// (QVXNATIVE) finds a caller on its standard I/O as COM0:STDIO and one on
// an inherited socket as COM0:SOCKETn; a DOS door under an emulator opens
// COMn, so without it such a caller keeps the port.
std::string port_line(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  if (in.settings.native && c.comm_type == CommType::stdio) return kStdioPort;
  if (in.settings.native && c.comm_type == CommType::socket) return kSocketPort + number_text(c.comm_handle);
  return c.comm_port + ":";
}

// The three forms in any case; the digits after SOCKET are the descriptor.
bool read_port(std::string_view v, ReadState& s) {
  const std::string name = upper_ascii(trim_blanks(v));
  if (name == kStdioPort) {
    s.caller.comm_type = CommType::stdio;
    return true;
  }
  if (name.starts_with(kSocketPort)) {
    const std::string digits = name.substr(std::string_view(kSocketPort).size());
    long long n = 0;
    if (digits.find_first_not_of("0123456789") != std::string::npos || !parse_whole(digits, n) || n > 2147483647) {
      return false;
    }
    s.caller.comm_type = CommType::socket;
    s.caller.comm_handle = static_cast<std::int32_t>(n);
    return true;
  }
  return read_port_line(v, s);
}

bool read_name(std::string_view v, ReadState& s) {
  if (upper_ascii(trim_blanks(v)) == "SYSOP") {
    s.name_is_sysops = true;
  } else {
    set_caller_name(s.caller, v);
  }
  return true;
}

// Minutes from the seconds line; the minutes line after it says it exactly.
bool read_seconds(std::string_view v, ReadState& s) {
  long long seconds = 0;
  if (!parse_whole_in(v, kSecondsOf16BitMinutes, seconds)) return false;
  s.caller.time_left = minutes_of_seconds(seconds);
  s.caller.seconds_left = seconds_of(seconds);
  return true;
}

bool read_graphics(std::string_view v, ReadState& s) { return parse_graphics_word(v, "GR", "NG", s.caller); }

// The parity letter; a data-bit count, which some boards put here, is taken
// too, and written back so.
std::string parity(const WriterInput& in) {
  return in.caller.given.bits_on_parity_line ? in.caller.data_bits : in.caller.parity;
}

bool read_parity(std::string_view v, ReadState& s) {
  const std::string letter = upper_ascii(trim_blanks(v));
  if (letter == "N" || letter == "E" || letter == "O") {
    s.caller.parity = letter;
  } else if (letter == "7" || letter == "8") {
    s.caller.data_bits = letter;
    s.caller.given.data_bits = true;
    s.caller.given.bits_on_parity_line = true;
  } else {
    return false;
  }
  return true;
}

// Expert mode as the menu level holds it: "Y" for "EXPERT".
std::optional<std::string> expert(const WriterInput& in) {
  if (!in.caller.given.menu_level) return std::nullopt;
  return yes_no_line(in.caller.menu_level == "EXPERT");
}

std::optional<std::string> protocol(const WriterInput& in) {
  if (!in.caller.given.protocol) return std::nullopt;
  return in.caller.protocol_letter;
}

// The time of the last call a drop file gave; the host's caller has this
// call's time here.
std::optional<std::string> last_call_time(const WriterInput& in) {
  if (!in.caller.given.last_call) return std::nullopt;
  return in.caller.last_call_time;
}

bool read_last_call_time(std::string_view v, ReadState& s) {
  if (!parse_time(v, s.caller.last_call_time)) return false;
  s.caller.given.last_call = true;
  return true;
}



constexpr TextRow kRows[] = {
    {1, "port, COM0: local, COM0:STDIO or SOCKETn", both(L::text, port_line, read_port)},
    {2, "connect rate",
     both(L::number, [](const WriterInput& in) { return in.caller.baud_rate; },
          [](std::string_view v, ReadState& s) { return parse_rate(v, s.caller); })},
    {3, "parity letter", both(L::text, parity, read_parity, OnRead::partial)},
    {4, "node number", node_of()},
    // the rate of the board's port where a drop file gave one
    {5, "port rate",
     both(L::number, [](const WriterInput& in) { return port_rate(in.caller); }, parse_port_rate, OnRead::partial)},
    {6, "screen display", marked<yes_no_of<&C::screen_display>, &G::screen_display>()},
    {7, "printer toggle", yes_no_of<&C::printer>()},
    {8, "page bell", yes_no_of<&C::page_bell>()},
    {9, "caller alarm", yes_no_of<&C::caller_alarm>()},
    {10, "caller name, SYSOP for the sysop", both(L::text, name_shown, read_name, OnRead::partial)},
    {11, "calling from", text_of<&C::city>()},
    {12, "home phone", text_of<&C::home_phone>()},
    {13, "data phone", text_of<&C::data_phone>()},
    {14, "password", text_of<&C::password>()},
    {15, "security level", level_of()},
    {16, "times on", number_text_of<&C::times_on>()},
    {17, "last date on", marked<date_of<&C::last_call_date>, &G::last_call>()},
    // seconds in 32 bits: 600 minutes are 36000
    {18, "seconds left",
     both(L::number, [](const WriterInput& in) { return number_text(std::int32_t{in.caller.time_left} * 60); },
          read_seconds, OnRead::partial)},
    {19, "minutes left", number_of<&C::time_left>()},
    {20, "graphics, GR or NG",
     both(L::text, [](const WriterInput& in) { return std::string(in.caller.graphics == YesNo::yes ? "GR" : "NG"); },
          read_graphics, OnRead::partial)},
    {21, "page length", marked<number_text_of<&C::page_length>, &G::page_length>()},
    {22, "expert mode", given_or("Y", L::yes_no, expert, read_expert_mode)},
    {23, "conferences registered", given_text_or<&C::conferences>("ABCDEFG")},
    {24, "conference exited from", given_text_or<&C::conference>("G")},
    {25, "expiration date", given_date_or<&C::expiry_date>("01/01/99")},
    {26, "user record number", marked<number_of<&C::record_number>, &G::record_number>()},
    {27, "default protocol", given_or("X", L::text, protocol, [](std::string_view v, ReadState& s) {
       if (v.empty()) return false;
       s.caller.protocol_letter = std::string(v.substr(0, 1));
       s.caller.given.protocol = true;
       return true;
     })},
    {28, "uploads", marked<number_of<&C::upload_count>, &G::transfers>()},
    {29, "downloads", marked<number_of<&C::download_count>, &G::transfers>()},
    {30, "daily download kilobytes", marked<number_of<&C::download_k_today>, &G::daily_counts>()},
    {31, "daily download limit", marked<number_of<&C::download_k_limit>, &G::daily_counts>()},
    {32, "birth date", marked<date_of<&C::birth_date>, &G::birth_date>()},
    // the output path; a native door's host path
    {33, "main directory", written(L::text, [](const WriterInput& in) { return output_folder_line(in); })},
    {34, "general directory", written(L::text, [](const WriterInput& in) { return output_folder_line(in); })},
    {35, "sysop name",
     both(L::text, [](const WriterInput& in) { return in.caller.config.sysop_name; },
          [](std::string_view v, ReadState& s) {
            set_sysop_name(s.config, v);
            return true;
          })},
    // a blank for none; a name the same as the caller's is no alias either
    {36, "alias",
     both(L::text, [](const WriterInput& in) { return in.caller.alias.empty() ? std::string(" ") : in.caller.alias; },
          [](std::string_view v, ReadState& s) {
            s.caller.alias = trim_right(v);
            return true;
          })},
    {37, "event time", given_time_or<&C::event_time>("00:00")},
    {38, "error-correcting connection", given_yes_no_or<&C::error_correcting>("N")},
    {39, "ANSI in non-graphics mode", given_yes_no_or<&C::ansi_without_graphics>("N")},
    {40, "record locking", given_yes_no_or<&C::record_locking>("Y")},
    {41, "default colour", given_number_or<&C::default_colour>("14")},
    // the 16-bit sum of credit and added minutes; read back as credit minutes
    {42, "time credits",
     both(L::number,
          [](const WriterInput& in) { return number_text(add16(in.caller.credit_minutes, in.caller.added_minutes)); },
          [](std::string_view v, ReadState& s) {
            long long n = 0;
            if (!parse_whole_in(v, kSigned16, n)) return false;
            s.caller.credit_minutes = static_cast<std::int16_t>(n);
            s.caller.added_minutes = 0;
            return true;
          })},
    {43, "last new-files scan", marked<date_of<&C::last_scan_date>, &G::last_scan_date>()},
    // the host's caller came on at the run's start
    {44, "time of this call",
     both(L::time, [](const WriterInput& in) { return in.caller.logon_time; },
          [](std::string_view v, ReadState& s) {
            if (!parse_time(v, s.caller.time_on)) return false;
            s.caller.logon_time = s.caller.time_on;
            return true;
          })},
    // this call's time for the host's caller, whose files keep none
    {45, "time of last call",
     given_else(L::time, last_call_time, [](const WriterInput& in) { return in.caller.call_time; },
                read_last_call_time)},
    {46, "maximum daily files", marked<number_of<&C::daily_file_limit>, &G::daily_counts>()},
    {47, "files downloaded today", marked<number_of<&C::download_files_today>, &G::daily_counts>()},
    {48, "kilobytes uploaded", number_of<&C::upload_k_total>()},
    // today's kilobytes unless a drop file gave the total
    {49, "kilobytes downloaded",
     given_else(L::number, given_number<&C::download_k_total>,
                [](const WriterInput& in) { return number_text(in.caller.download_k_today); },
                take_number<&C::download_k_total>)},
    {50, "user comment", given_text_or<&C::comment>(" ")},
    {51, "doors opened", given_number_or<&C::doors_opened>("1")},
    {52, "messages left", given_number_or<&C::messages_left>("1")},
};

}  // namespace

// The short form of 20 lines (the caller, the connection and the time) is
// as much as some boards write, the older one of 31 ends at the daily
// download limit; the lines after either take their defaults.
constexpr std::size_t kShortForms[] = {20, 31};
const TextFormat kDoorSysFormat{kRows, 20, kShortForms};


void refuse_door_sys(const TextRead& read, const ReadState&) {
  const LineRead& port = read.rows[0];
  if (!port.finding.empty() && upper_ascii(trim_blanks(port.value)).starts_with(kSocketPort)) {
    throw Failure(err::invalid_argument)
        .explained("DOOR.SYS line 1 gives a socket caller no socket: the digits after COM0:SOCKET are the "
                   "descriptor, a number of 0 or more");
  }
}

void door_sys_remarks(const TextRead& read, std::string_view, Remarks& remarks) {
  if (!sound_row(read, 0)) return;
  const std::string port = upper_ascii(trim_blanks(read.rows[0].value));
  long long descriptor = 0;
  if (port.starts_with("COM0:SOCKET") && parse_whole(std::string_view(port).substr(11), descriptor)) {
    socket_descriptor_remark(read.rows[0], descriptor, remarks);
  }
}

}  // namespace zr
