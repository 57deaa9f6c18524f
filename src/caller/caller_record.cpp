/*
 * Turns what the readers put into the caller record into the values the writers need: connection
 * mode, port and parity numbers, sysop flag, dates and age. A record starts from the defaults, is
 * filled by the readers, and only then goes through the connection and sysop steps, which change
 * it in place. The remaining functions are small text rules that keep no state.
 */
#include "caller/caller_record.hpp"

#include <cctype>

#include "textio/text.hpp"

namespace zr {

std::string mmddyy(const DateTime& t) {
  return two_digits(t.month) + "/" + two_digits(t.day) + "/" + two_digits(t.year % 100);
}
std::string hhmm(const DateTime& t) { return two_digits(t.hour) + ":" + two_digits(t.minute); }

std::optional<std::int16_t> age_on(std::string_view birth, std::string_view today) {
  // Reads two digits at a position; -1 stands for a text that is not 8 characters long or has no
  // digits there, and the range test below turns it into no age.
  const auto part = [](std::string_view date, std::size_t at) {
    return date.size() == 8 && std::isdigit(static_cast<unsigned char>(date[at])) &&
                   std::isdigit(static_cast<unsigned char>(date[at + 1]))
               ? (date[at] - '0') * 10 + (date[at + 1] - '0')
               : -1;
  };
  const int bm = part(birth, 0), bd = part(birth, 3), by = part(birth, 6);
  const int tm = part(today, 0), td = part(today, 3), ty = part(today, 6);
  if (bm < 1 || bm > 12 || bd < 1 || bd > 31 || by < 0 || tm < 0 || td < 0 || ty < 0) return std::nullopt;
  int years = (ty - by + 100) % 100;  // a birth year after this year is of the century before
  // Month and day are compared as one number. Born 06/15 in year 80, on 03/10 in year 24: 44
  // years, but 310 is below 615, so 43. Adding 99 instead of taking 1 away turns 0 into 99, not
  // -1.
  if (tm * 100 + td < bm * 100 + bd) years = (years + 99) % 100;
  return static_cast<std::int16_t>(years);
}

CallerRecord default_caller(const DateTime& now) {
  CallerRecord c;
  c.call_time = hhmm(now);
  c.call_date = mmddyy(now);
  c.last_call_date = c.call_date;
  c.last_call_time = c.call_time;
  c.last_call_stamp = c.call_date + " " + c.call_time;
  c.last_scan_date = c.call_date;
  c.birth_date = c.call_date;
  c.time_on = c.call_time;
  c.logon_time = c.call_time;
  return c;
}

void derive_connection(CallerRecord& c) {
  // Must be judged before a locked rate overwrites the connect rate. A lock applies to remote
  // calls only.
  if (is_remote(c.baud_rate)) {
    c.call_mode = CallMode::remote;
    // Keeps the last character, "2" for "COM2"; the empty test stops size minus 1 from wrapping
    // around.
    c.port_digit = c.comm_port.empty() ? std::string() : c.comm_port.substr(c.comm_port.size() - 1);
    if (!c.config.locked_baud.empty()) {
      c.baud_rate = c.config.locked_baud;
      c.baud_locked = RateLock::locked;
    }
  } else {
    c.call_mode = CallMode::local;
    c.port_digit = "0";
    c.baud_locked = RateLock::local;
  }
  // Doors read the rate as a number: the padding of the host's five-character
  // speed field, or blanks after a locked rate, would make it unreadable.
  // Fixed-width record fields pad it again to their width.
  c.baud_rate = trim_right(c.baud_rate);
  c.port_number = clamp16(numeric_value(c.port_digit));
  c.data_bits_number = clamp16(numeric_value(c.data_bits));
  // Any other parity text leaves the code as it was, 0 by default.
  if (c.parity == "N") c.parity_code = 0;
  else if (c.parity == "E") c.parity_code = 2;
  else if (c.parity == "O") c.parity_code = 1;
}

void detect_sysop(CallerRecord& c) {
  // A blank name is nobody's, whatever the sysop's name reads.
  const bool named = c.full_name.find_first_not_of(' ') != std::string::npos;
  c.is_sysop = yes_no(named && c.config.sysop_named && upper_ascii(c.config.sysop_name) == upper_ascii(c.full_name));
  // Set only for the sysop; for others the record number the readers gave stays.
  if (c.is_sysop == YesNo::yes) c.record_number = 1;
}

std::string joined_sysop_name(std::string_view first, std::string_view last) {
  const std::string f = trim_blanks(first);
  const std::string l = trim_blanks(last);
  return l.empty() ? f : f + " " + l;
}

void take_node_option(CallerRecord& c, std::string_view node_option) {
  if (!node_option.empty()) c.node = std::string(node_option);
}

std::optional<std::string> node_number(std::string_view text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const auto digit = text.find_first_not_of('0');
  return std::string(digit == std::string_view::npos ? "0" : text.substr(digit));
}

}  // namespace zr
