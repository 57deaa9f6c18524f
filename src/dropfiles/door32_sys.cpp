// DOOR32.SYS, the 11-line drop file of today's doors.
#include "dropfiles/door32_sys.hpp"

#include "caller/run_context.hpp"
#include "dropfiles/text_format.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

bool socket(const CallerRecord& c) { return c.comm_type == CommType::socket; }

// 0 local, 1 serial, 2 a socket (telnet) the door inherits, or with
// handle -1 a caller on the door's standard I/O.
std::string comm_type(const WriterInput& in) {
  if (in.caller.comm_type != CommType::as_call_mode) return "2";
  return local_call(in.caller) ? "0" : "1";
}

bool read_comm_type(std::string_view v, ReadState& s) {
  if (v == "0") {
    s.local_call = true;
  } else if (v == "1") {
    s.caller.comm_type = CommType::as_call_mode;
  } else if (v == "2") {
    s.caller.comm_type = CommType::socket;
  } else {
    return false;
  }
  return true;
}

// The port the door opens for a serial caller (or, started by zr --run, the
// line's descriptor it inherits), the socket's descriptor for
// a telnet caller, -1 (no handle) for one on standard I/O; 0 for a local one.
std::string comm_handle(const WriterInput& in) {
  if (socket(in.caller)) return number_text(in.caller.comm_handle);
  if (in.caller.comm_type == CommType::stdio) return "-1";
  if (local_call(in.caller)) return "0";
  return number_text(in.caller.line_handle >= 0 ? in.caller.line_handle : in.caller.port_number);
}

// A serial handle other than a port number 1 to 9 (a handle of the board's
// own process) says nothing the caller record keeps. Comm type 2 with a
// handle of 0 or less, or none, is a board that put the caller on the
// door's standard I/O and had no socket to hand over.
bool read_comm_handle(std::string_view v, ReadState& s) {
  long long n = 0;
  if (socket(s.caller) && v.empty()) {
    s.caller.comm_type = CommType::stdio;
    return true;
  }
  if (!parse_whole(v, n) || n > 2147483647) return false;
  if (socket(s.caller)) {
    if (n <= 0) {
      s.caller.comm_type = CommType::stdio;
    } else {
      s.caller.comm_handle = static_cast<std::int32_t>(n);
    }
  } else if (n < 0) {
    return false;
  } else if (!s.local_call && n >= 1 && n <= 9) {
    s.caller.comm_port = "COM" + number_text(n);
  }
  return true;
}

// A local call has no rate; a remote call with rate 0 keeps the default one.
bool read_rate(std::string_view v, ReadState& s) {
  long long n = 0;
  if (!parse_whole_in(v, kConnectRate, n)) return false;
  if (!s.local_call && n > 0) s.caller.baud_rate = number_text(n);
  return true;
}

// 1 ANSI, 0 ASCII, or the emulation a drop file gave; read, 2 to 4
// (Avatar, RIP, more) are graphics too.
std::string emulation(const WriterInput& in) {
  if (in.caller.emulation) return number_text(*in.caller.emulation);
  return in.caller.graphics == YesNo::yes ? "1" : "0";
}

bool read_emulation(std::string_view v, ReadState& s) {
  if (!parse_graphics_digit(v, '4', s.caller)) return false;
  s.caller.emulation = static_cast<std::int16_t>(v[0] - '0');
  return true;
}

constexpr TextRow kRows[] = {
    {1, "comm type, 0 local, 1 serial, 2 telnet", both(L::number, comm_type, read_comm_type)},
    {2, "comm handle", both(L::number, comm_handle, read_comm_handle, OnRead::partial)},
    {3, "connect rate",
     both(L::number, [](const WriterInput& in) { return local_call(in.caller) ? std::string("0") : in.caller.baud_rate; },
          read_rate, OnRead::partial)},
    // ours unless a drop file named another board's
    {4, "BBS software and version",
     given_else(L::text, given_text<&C::bbs_id>, [](const WriterInput&) { return std::string(kTitle); },
                [](std::string_view v, ReadState& s) {
                  if (v != kTitle) s.caller.bbs_id = std::string(v);
                  return true;
                })},
    {5, "user record number", marked<number_of<&C::record_number>, &CallerRecord::Given::record_number>()},
    {6, "real name",
     both(L::text, [](const WriterInput& in) { return in.caller.full_name; },
          [](std::string_view v, ReadState& s) {
            set_caller_name(s.caller, v);
            return true;
          })},
    // the real name again when the caller has none
    {7, "alias",
     both(L::text, [](const WriterInput& in) { return handle_name(in.caller); },
          [](std::string_view v, ReadState& s) {
            set_alias(s.caller, v);
            return true;
          })},
    {8, "security level", level_of()},
    {9, "minutes left", number_of<&C::time_left>()},
    {10, "emulation", both(L::number, emulation, read_emulation)},
    {11, "node", node_of()},
};

}  // namespace

const TextFormat kDoor32SysFormat{kRows, 11};


void refuse_door32_sys(const TextRead& read, const ReadState& state) {
  if (!read.rows[0].finding.empty()) {
    throw Failure(err::invalid_argument)
        .explained("DOOR32.SYS line 1 is no comm type this converter knows: 0 local, 1 serial or 2 telnet");
  }
  if (socket(state.caller) && !read.rows[1].finding.empty()) {
    throw Failure(err::invalid_argument)
        .explained("DOOR32.SYS line 2 gives a telnet caller no socket: the handle must be a number, the socket's "
                   "descriptor, or 0 or less (or nothing) for a caller on standard I/O");
  }
}

void door32_sys_remarks(const TextRead& read, std::string_view, Remarks& remarks) {
  const std::vector<LineRead>& rows = read.rows;
  long long type = 0, handle = -1;  // no handle: none
  if (!sound_row(read, 0) || !sound_row(read, 1) || !parse_whole(trimmed(rows[0].value), type) ||
      !(trimmed(rows[1].value).empty() || parse_whole(trimmed(rows[1].value), handle))) {
    return;
  }
  if (type == 1 && handle <= 0) {
    remarks.push_back({true, "line 2 (comm handle) " + visible(rows[1].value) +
                                 ": a serial call with no port or handle, which no door can inherit"});
  } else if (type == 2 && handle <= 0) {
    remarks.push_back({false, "line 2 (comm handle) " + visible(rows[1].value) +
                                  ": comm type 2 with no socket, a caller on the door's standard I/O as kits that "
                                  "know the convention read it"});
  } else if (type == 2) {
    socket_descriptor_remark(rows[1], handle, remarks);
  }
}

}  // namespace zr
