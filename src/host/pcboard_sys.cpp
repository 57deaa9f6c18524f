// PCBOARD.SYS in the 14.x layout: the host's call record as the reader takes
// it in and as the 14.x writer gives it to doors, one row per field.
#include "host/pcboard_sys.hpp"

#include "host/host_writers.hpp"
#include "host/missing_file.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

namespace f = pcboard_sys14;
using C = CallerRecord;
using V = FieldValue;

// A yes/no of the caller as a flag: "-1" for yes, " 0" otherwise.
template <YesNo CallerRecord::*M>
V flag_of(const C& c) {
  return std::string(yes_no_text(c.*M));
}

// Reading keeps the default unless the flag says otherwise: the host's
// " 0" turns the display off, its "-1" the others on.
template <YesNo CallerRecord::*M>
void take_on(const V& v, C& c) {
  if (yes_no_of_text(v.text) == YesNo::yes) c.*M = YesNo::yes;
}
void take_display_off(const V& v, C& c) {
  if (yes_no_of_text(v.text) == YesNo::no) c.screen_display = YesNo::no;
}

void take_graphics(const V& v, C& c) {
  if (const YesNo graphics = yes_no_of_text(v.text); graphics != YesNo::neither) {
    c.graphics = graphics;
  } else if (v.text == "7") {  // a seven-bit line
    c.parity = "E";
    c.stop_bits = "1";
    c.data_bits = "7";
  }
}

void take_speed(const V& v, C& c) {
  if (v.text == "Local") {
    c.baud_rate = "0";
    c.port_digit = "0";
  } else {
    c.baud_rate = v.text;  // the derivation drops the padding of "2400 "
  }
}

void take_name(const V& v, C& c) {
  const std::string& name = v.text;
  const auto blank = name.find(' ');
  if (blank == std::string::npos) {
    throw Failure(err::invalid_argument)
        .explained("PCBOARD.SYS holds no caller's name (offset 84 has no blank); run zr while a caller is online");
  }
  c.full_name = trim_right(name);
  c.first_name = name.substr(0, blank);
  c.last_name = trim_right(name.substr(blank + 1));
}

// The caller's minutes left are the sum of three fields, in 16 bits: the
// minutes left and the two added-minutes values.
void take_minutes_left(const Record& r, C& c) {
  c.time_left = add16(add16(r.int16(f::added_minutes), r.int16(f::credit_minutes)), r.int16(f::minutes_left));
}

// The node byte holds the node number; a blank means a board without nodes.
void take_node(const V& v, C& c) { c.node = v.number == ' ' ? std::string("1") : number_text(static_cast<long long>(v.number)); }

// The port digit, unless the speed said "Local" (which left the rate "0",
// as no five-character speed field does); the port name follows from it.
void take_port(const V& v, C& c) {
  if (c.baud_rate != "0") c.port_digit = v.text;
  c.comm_port = "COM" + c.port_digit;
}

V blanks5(const C&) { return std::string(5, ' '); }

const BoundField<C> kFields[] = {
    {"screen display", f::screen_display, flag_of<&C::screen_display>, take_display_off},
    {"printer", f::printer, flag_of<&C::printer>, take_on<&C::printer>},
    {"page bell", f::page_bell, flag_of<&C::page_bell>, take_on<&C::page_bell>},
    {"caller alarm", f::caller_alarm, flag_of<&C::caller_alarm>, take_on<&C::caller_alarm>},
    {"sysop flag", f::sysop_flag, nothing<C>},
    {"error-corrected connection", f::error_corrected, nothing<C>},
    {"graphics: Y, N or 7 (seven-bit line)", f::graphics,
     [](const C& c) -> V { return yes_no_line(c.graphics == YesNo::yes); }, take_graphics},
    {"node chat status", f::chat_status, [](const C&) -> V { return "U"; }},
    {"port speed", f::port_speed, [](const C& c) -> V { return c.baud_rate; }},
    {"connect speed, Local for a local call", f::connect_speed, [](const C& c) -> V { return speed_text(c); },
     take_speed},
    {"user record number", f::record_number, [](const C& c) -> V { return c.record_number; },
     [](const V& v, C& c) { c.record_number = static_cast<std::int16_t>(v.number); }},
    {"first name", f::first_name, [](const C& c) -> V { return c.first_name; }},
    {"password", f::password, [](const C& c) -> V { return c.password; },
     [](const V& v, C& c) { c.password = trim_right(v.text); }, kSecret},
    {"logon, minutes after midnight", f::logon_minutes,
     [](const C& c) -> V { return int16_or_overflow(logon_minutes(c)); }},
    // held positive, stored negative by the host; written as held
    {"time used", f::time_used, [](const C& c) -> V { return c.time_used; },
     [](const V& v, C& c) {
       c.time_used = static_cast<std::int16_t>(-static_cast<std::uint16_t>(static_cast<std::int16_t>(v.number)));
     }},
    {"logon time HH:MM", f::logon_time, [](const C& c) -> V { return c.logon_time; }},
    {"minutes allowed", f::minutes_allowed, [](const C& c) -> V { return c.time_allowed; }},
    {"download limit, kilobytes", f::download_k, [](const C& c) -> V { return c.download_k_limit; }},
    {"conference", f::conference, [](const C&) -> V { return 1; }},
    {"conferences joined", f::conferences_joined, blanks5},
    {"conferences scanned", f::conferences_scanned, blanks5},
    {"added minutes", f::added_minutes, [](const C& c) -> V { return c.added_minutes; }},
    {"credit minutes", f::credit_minutes, [](const C& c) -> V { return c.credit_minutes; }},
    {"language", f::language, nothing<C>},
    {"full name", f::full_name, [](const C& c) -> V { return c.full_name; }, take_name},
    {"minutes left", f::minutes_left, [](const C& c) -> V { return c.time_left; }},
    {"node number", f::node, [](const C& c) -> V { return numeric_value(c.node); }, take_node},
    {"event time", f::event_time, [](const C&) -> V { return "00:00"; }},
    {"event active", f::event_active, nothing<C>},
    {"slide event", f::slide_event, nothing<C>},
    {"memorized message", f::memorized_message, [](const C&) -> V { return 250.0; }},
    {"serial port digit, 0 local", f::port_digit, [](const C& c) -> V { return c.port_digit; }, take_port},
    {"reserved", f::reserved, [](const C&) -> V { return "  "; }},
};

const BoundLayout<C> kLayout{"PCBOARD.SYS(14)", f::kLength, kFields, take_minutes_left};

}  // namespace

const BoundLayout<CallerRecord>& pcboard_sys14_layout() { return kLayout; }

CallerRecord fill_from_pcboard_sys(const Record& r, CallerRecord c) {
  read_record(kLayout, r, c);
  return c;
}

CallerRecord read_pcboard_sys(FileSystem& files, const std::string& input_path, CallerRecord caller) {
  const std::string path = input_path + "PCBOARD.SYS";
  try {
    // A record shorter than 128 bytes is no call record: its missing bytes
    // would stand for the caller's name and time.
    return fill_from_pcboard_sys(Record(named_when_missing(
                              kMissingSystemFile,
                              [&] {
                                return files.read_at(path, 0, f::kLength, FileSystem::IfMissing::fail,
                                                     FileSystem::IfShort::fail);
                              },
                              kShortSystemFile)),
                                 std::move(caller));
  } catch (Failure& failure) {
    if (failure.message() == kShortSystemFile) {
      failure.reworded("PCBOARD.SYS is shorter than its 128-byte call record; run zr while a caller is online: " +
                       files.both_paths(path));
    }
    // What the record holds is explained above; which file it was, here.
    if (failure.dos_path().empty() && !failure.plain().empty()) {
      failure.on_file("read", path).reworded(failure.plain() + ": " + files.both_paths(path));
    }
    throw;
  }
}

// is_sysop stays as it is for a later doorway file.

}  // namespace zr
