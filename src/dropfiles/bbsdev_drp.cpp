// BBSDEV.DRP 1.0, the drop file of 2026: UTF-8, one value a line, the logoff
// as a moment in UTC, the connection by name.
#include "dropfiles/bbsdev_drp.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/failure.hpp"
#include "textio/calendar.hpp"
#include "textio/cp437.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using L = LineForm;

// The title "QVX Pelorix v3.1" as software name and version.
constexpr const char* kSoftware = "QVX Pelorix 3.1";

// The minutes of a caller whose time is not limited: the 16-bit limit.
constexpr std::int16_t kUnlimitedMinutes = 32767;

// Nothing but blanks once the line is safe.
bool blank(std::string_view text) { return trim_right(line_safe(text)).empty(); }

// A value as UTF-8, made safe while it is still code page 437: its 255 (a
// no-break space in UTF-8) is written as the blank every text file writes.
std::string utf8_value(std::string_view cp437) { return cp437_to_utf8(line_safe(cp437)); }

// "1.0"; read, any 1.x: a newer minor version only adds lines.
bool read_version(std::string_view line, ReadState&) {
  const std::string v = trim_right(line);
  if (v.size() < 3 || v.substr(0, 2) != "1.") return false;
  for (char c : v.substr(2)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The type names the connection: a socket or the standard streams as a drop
// file read in gave them, else the host's local or remote call, whose line
// the batch file puts on the door's standard streams.
std::string comm_type(const WriterInput& in) {
  if (in.caller.comm_type == CommType::socket) return "socket";
  if (in.caller.comm_type == CommType::stdio) return "stdio";
  return local_call(in.caller) ? "local" : "stdio";
}

// A serial type read in is a remote call on a serial line, as the host files
// give one.
bool read_comm_type(std::string_view line, ReadState& s) {
  const std::string v = lower_ascii(trim_right(line));
  if (v == "local") {
    s.local_call = true;
  } else if (v == "stdio") {
    s.caller.comm_type = CommType::stdio;
  } else if (v == "socket") {
    s.caller.comm_type = CommType::socket;
  } else if (v == "serial" || v == "winserial" || v == "uart" || v == "fossil") {
    s.caller.comm_type = CommType::as_call_mode;
  } else {
    return false;
  }
  return true;
}

// A socket's descriptor (0 is one); nothing for local and stdio.
std::string comm_parameter(const WriterInput& in) {
  return in.caller.comm_type == CommType::socket ? number_text(in.caller.comm_handle) : std::string();
}

// A serial line's parameter is a device of the board's machine; only a port
// name "COMn" says something the caller record keeps.
bool read_comm_parameter(std::string_view line, ReadState& s) {
  const std::string v = trim_right(line);
  if (s.caller.comm_type == CommType::socket) {
    long long n = 0;
    if (!parse_whole_in(trim_blanks(v), kSocketHandle, n)) return false;
    s.caller.comm_handle = static_cast<std::int32_t>(n);
  } else if (!s.local_call && s.caller.comm_type == CommType::as_call_mode) {
    parse_port_name(v, s.caller);
  }
  return true;
}

std::string alias(const WriterInput& in) {
  return utf8_value(handle_name(in.caller));
}

// The alias is the only name the file carries: it becomes the caller's.
bool read_alias(std::string_view v, ReadState& s) {
  if (trim_right(v).empty()) return false;
  set_caller_name(s.caller, utf8_to_cp437(v));
  return true;
}

// Another board's key may be no number (a name, a code): then the record
// number keeps its default.
bool read_user_key(std::string_view line, ReadState& s) {
  const std::string v = trim_right(line);
  long long n = 0;
  if (v.empty()) return false;
  if (parse_whole_in(v, kSigned16, n)) {
    s.caller.record_number = static_cast<std::int16_t>(n);
    s.caller.given.record_number = true;
  }
  return true;
}

bool read_height(std::string_view v, ReadState& s) {
  long long n = 0;
  if (!parse_whole_in(v, kPageLines, n)) return false;
  s.caller.page_length = number_text(n);
  s.caller.given.page_length = true;
  return true;
}

// The run's moment plus the minutes left, as the moment in UTC.
std::string logoff(const WriterInput& in) {
  return iso_utc(unix_seconds(in.now) + std::int64_t{in.caller.time_left} * 60);
}

// The minutes from the run's moment to the logoff, whole minutes only, so
// that a door never keeps the caller past it; a file without a logoff does
// not limit the caller's time, which is then the 16-bit limit. A moment
// already past is no time left: the line is refused.
bool read_logoff(std::string_view line, ReadState& s) {
  const std::string v = trim_right(line);
  if (v.empty()) {
    s.caller.time_left = kUnlimitedMinutes;
    return true;
  }
  const auto at = parse_iso_utc(v);
  if (!at) return false;
  const std::int64_t seconds = *at - unix_seconds(s.now);
  if (seconds < 0) return false;
  s.caller.seconds_left = seconds_of(seconds);
  s.caller.time_left = seconds / 60 >= kUnlimitedMinutes ? kUnlimitedMinutes : static_cast<std::int16_t>(seconds / 60);
  return true;
}

std::string board_name(const WriterInput& in) {
  return blank(in.caller.config.board_name) ? "BBS" : utf8_value(in.caller.config.board_name);
}

std::string sysop_name(const WriterInput& in) {
  return blank(in.caller.config.sysop_name) ? "SYSOP" : utf8_value(in.caller.config.sysop_name);
}

bool read_board_name(std::string_view v, ReadState& s) {
  s.config.board_name = trim_right(utf8_to_cp437(v));
  return true;
}

bool read_sysop_name(std::string_view v, ReadState& s) {
  set_sysop_name(s.config, utf8_to_cp437(v));
  return true;
}

std::string security(const WriterInput& in) { return level_in(in.caller.security_level, kSigned32); }

std::string node(const WriterInput& in) {
  const std::optional<long long> n = number_within(in.caller.node, kNodeLine);
  return n ? number_text(*n) : std::string("0");
}

bool read_security(std::string_view v, ReadState& s) {
  long long n = 0;
  if (!parse_whole_in(v, kSigned32, n)) return false;
  s.caller.security_level = number_text(level_read(n));
  return true;
}



// The software a drop file named, in UTF-8 as this file holds text.
std::optional<std::string> bbs_id(const WriterInput& in) {
  if (!in.caller.bbs_id || blank(*in.caller.bbs_id)) return std::nullopt;
  return cp437_to_utf8(*in.caller.bbs_id);
}

bool read_bbs_id(std::string_view v, ReadState& s) {
  s.caller.bbs_id = utf8_to_cp437(v);
  return true;
}

std::optional<std::string> local_display(const WriterInput& in) {
  if (!in.caller.given.screen_display) return std::nullopt;
  return std::string(yes_no_text(in.caller.screen_display));
}

constexpr TextRow kRows[] = {
    {1, "format version", both(L::text, [](const WriterInput&) { return std::string("1.0"); }, read_version)},
    {2, "comm type: local, stdio or socket", both(L::text, comm_type, read_comm_type)},
    {3, "comm parameter: the socket's descriptor", both(L::text, comm_parameter, read_comm_parameter, OnRead::partial)},
    // the caller's name where the caller has no alias
    {4, "user alias", both(L::text, alias, read_alias)},
    {5, "user key: the record number",
     both(L::text, [](const WriterInput& in) { return number_text(in.caller.record_number); }, read_user_key,
          OnRead::partial)},
    {6, "screen width", given_number_or<&CallerRecord::screen_columns>("80")},
    // 24 for a page length of 0
    {7, "screen height",
     both(L::number, [](const WriterInput& in) {
            const std::optional<long long> n = number_within(in.caller.page_length, kPageLines);
            return n ? number_text(*n) : std::string(kDefaultPageLength);
          },
          read_height)},
    {8, "ANSI",
     both(L::yes_no, [](const WriterInput& in) { return yes_no_line(in.caller.graphics == YesNo::yes); },
          [](std::string_view v, ReadState& s) {
            if (!parse_yes_no(v, s.caller.graphics)) return false;
            s.caller.given.graphics = true;
            return true;
          })},
    {9, "RIP", given_or("N", L::yes_no, rip_given, parse_rip)},
    {10, "CTerm version", given_text_or<&CallerRecord::cterm_version>("")},
    // the run's moment plus the minutes left; empty: no forced logoff
    {11, "time of logoff, UTC", both(L::text, logoff, read_logoff)},
    {12, "terminal character set", given_text_or<&CallerRecord::charset>("IBM437")},
    {13, "language", given_text_or<&CallerRecord::language>("en-US")},
    {14, "BBS software and version", given_or(kSoftware, L::text, bbs_id, read_bbs_id)},
    // "BBS" when ZR.DAT gives none
    {15, "board name", both(L::text, board_name, read_board_name, OnRead::partial)},
    // "SYSOP" when ZR.DAT gives none
    {16, "sysop alias", both(L::text, sysop_name, read_sysop_name, OnRead::partial)},
    {17, "access level: the security level", both(L::number, security, read_security)},
    {18, "node", both(L::number, node, parse_node)},
    {19, "show local display", given_or("Y", L::yes_no, local_display, [](std::string_view v, ReadState& s) {
       if (!parse_yes_no(v, s.caller.screen_display)) return false;
       s.caller.given.screen_display = true;
       return true;
     })},
};

}  // namespace

const TextFormat kBbsdevDrpFormat{kRows, 19};


void refuse_bbsdev_drp(const TextRead& read, const ReadState& state) {
  const LineRead& version = read.rows[0];
  if (!version.finding.empty()) {
    throw Failure::with_message("Unsupported BBSDEV.DRP Version")
        .explained("BBSDEV.DRP line 1 names no version 1.x, the version this converter reads");
  }
  // A connection the door cannot reach the caller by is no call to pass on:
  // an unknown type would pass as a remote caller, a socket without its
  // descriptor as descriptor 0, the door's own input.
  if (!read.rows[1].finding.empty()) {
    throw Failure(err::invalid_argument)
        .explained("BBSDEV.DRP line 2 is no comm type this converter knows: local, stdio, socket, serial, "
                   "winserial, uart or fossil");
  }
  if (state.caller.comm_type == CommType::socket && !read.rows[2].finding.empty()) {
    throw Failure(err::invalid_argument)
        .explained("BBSDEV.DRP line 3 gives a socket caller no socket: the descriptor must be a number of 0 or more");
  }
  const LineRead& logoff = read.rows[10];
  if (logoff.finding.empty()) return;
  if (parse_iso_utc(trim_right(logoff.value))) {
    throw Failure::with_message("Caller's Logoff Time Has Passed")
        // the line is of its form here, so it shows nothing but the moment
        .explained("BBSDEV.DRP line 11, the logoff " + trim_right(logoff.value) +
                   ", is before the run's moment " + iso_utc(unix_seconds(state.now)) + ": the caller has no time left");
  }
  throw Failure(err::invalid_argument)
      .explained("BBSDEV.DRP line 11 is no logoff: a moment in UTC as YYYY-MM-DDTHH:MM:SSZ, or nothing");
}

void bbsdev_drp_remarks(const TextRead& read, std::string_view, Remarks& remarks) {
  if (!sound_row(read, 1) || !sound_row(read, 2)) return;
  const LineRead& parameter_line = read.rows[2];
  const std::string type = lower_ascii(trim_blanks(read.rows[1].value));
  const std::string parameter = trim_blanks(parameter_line.value);
  long long descriptor = 0;
  if (type == "socket" && parse_whole(parameter, descriptor)) {
    socket_descriptor_remark(parameter_line, descriptor, remarks);
  }
  if (type == "stdio" && !parameter.empty()) {
    remarks.push_back({true, "line 3 (" + row_label(*parameter_line.row) + ") " + visible(parameter_line.value) +
                                 ": a parameter after stdio, which takes none; strict readers refuse the file"});
  }
}

}  // namespace zr
