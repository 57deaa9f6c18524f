// CHAIN.TXT, the 30-line drop file.
#include "dropfiles/chain_txt.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using G = CallerRecord::Given;
using Z = ZrConfig;
using L = LineForm;

// A local caller's rate is "0", or "KB" once a CHAIN.TXT has been written.
bool local_rate(const std::string& rate) { return rate == "0" || rate == "KB"; }

std::string flag(bool on) { return on ? "1" : "0"; }

bool read_flag(std::string_view v, bool& on) {
  if (v != "0" && v != "1") return false;
  on = v == "1";
  return true;
}

// Seconds, some boards with a fraction ("3300.00"): whole minutes left.
bool read_seconds(std::string_view v, ReadState& s) {
  const std::size_t point = v.find('.');
  long long seconds = 0;
  if (!parse_whole_in(v.substr(0, point), kSecondsOf16BitMinutes, seconds)) return false;
  if (point != std::string_view::npos) {
    long long fraction = 0;
    if (point + 1 < v.size() && (!parse_whole(v.substr(point + 1), fraction) || v[point + 1] == '-')) return false;
  }
  s.caller.time_left = minutes_of_seconds(seconds);
  s.caller.seconds_left = seconds_of(seconds);
  return true;
}

// The user number, screen lines and co-sysop flag a drop file gave; the
// host's caller has constants here.
std::optional<std::string> user_number(const WriterInput& in) {
  if (!in.caller.given.record_number) return std::nullopt;
  return number_text(in.caller.record_number);
}

std::optional<std::string> screen_lines(const WriterInput& in) {
  if (!in.caller.given.page_length) return std::nullopt;
  return in.caller.page_length;
}

std::optional<std::string> co_sysop(const WriterInput& in) {
  if (!in.caller.co_sysop) return std::nullopt;
  return flag(*in.caller.co_sysop);
}

// The age a drop file gave, else the one of the birth date it gave.
std::optional<std::string> age(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  if (c.age) return number_text(*c.age);
  if (!c.given.birth_date) return std::nullopt;
  const std::optional<std::int16_t> years = age_on(c.birth_date, c.call_date);
  if (!years) return std::nullopt;
  return number_text(*years);
}

constexpr TextRow kRows[] = {
    {1, "user number", given_or("1", L::number, user_number, [](std::string_view v, ReadState& s) {
       long long n = 0;
       if (!parse_whole_in(v, kSigned16, n)) return false;
       s.caller.record_number = static_cast<std::int16_t>(n);
       s.caller.given.record_number = true;
       return true;
     })},
    // the caller's name when there is no alias; read back once line 3 gives the name
    {2, "alias",
     both(L::text, [](const WriterInput& in) { return handle_name(in.caller); },
          [](std::string_view v, ReadState& s) {
            s.caller.alias = std::string(v);
            return true;
          })},
    {3, "full name",
     both(L::text, [](const WriterInput& in) { return in.caller.full_name; },
          [](std::string_view v, ReadState& s) {
            set_caller_name(s.caller, v);
            set_alias(s.caller, s.caller.alias);
            return true;
          })},
    {4, "call sign", given_text_or<&C::call_sign>(" ")},
    // the age of the birth date a drop file gave
    {5, "age", given_or("20", L::number, age, take_number<&C::age>)},
    {6, "sex", given_text_or<&C::sex>("M")},
    {7, "gold", given_text_or<&C::gold>("100.00")},
    {8, "last date on", marked<date_of<&C::last_call_date>, &G::last_call>()},
    {9, "screen columns", given_number_or<&C::screen_columns>("80")},
    {10, "screen lines", given_or("24", L::number, screen_lines, [](std::string_view v, ReadState& s) {
       long long n = 0;
       if (!parse_whole(v, n) || n < 0) return false;
       s.caller.page_length = number_text(n);
       s.caller.given.page_length = true;
       return true;
     })},
    {11, "security level", level_of()},
    // the sysop is told by the name, as with every input
    {12, "sysop, 1 or 0", written(L::number, [](const WriterInput& in) { return flag(in.caller.is_sysop == YesNo::yes); })},
    {13, "co-sysop", given_or("0", L::number, co_sysop, [](std::string_view v, ReadState& s) {
       bool on = false;
       if (!read_flag(v, on)) return false;
       s.caller.co_sysop = on;
       return true;
     })},
    {14, "graphics, 1 or 0",
     both(L::number, [](const WriterInput& in) { return flag(in.caller.graphics == YesNo::yes); },
          [](std::string_view v, ReadState& s) { return parse_graphics_digit(v, '1', s.caller); })},
    {15, "remote, 1 or 0",
     both(L::number, [](const WriterInput& in) { return flag(!local_rate(in.caller.baud_rate)); },
          [](std::string_view v, ReadState& s) {
            bool remote = true;
            if (!read_flag(v, remote)) return false;
            s.local_call = !remote;
            return true;
          })},
    // in 32 bits: 600 minutes are 36000
    {16, "seconds left",
     both(L::number, [](const WriterInput& in) { return number_text(std::int32_t{in.caller.time_left} * 60); },
          read_seconds)},
    {17, "general files directory", fixed("")},
    {18, "data directory", fixed("")},
    {19, "log file name", fixed("SYSOP.LOG")},
    {20, "connect rate, KB local",
     both(L::number,
          [](const WriterInput& in) { return local_rate(in.caller.baud_rate) ? std::string("KB") : in.caller.baud_rate; },
          [](std::string_view v, ReadState& s) { return parse_rate(v, s.caller); })},
    {21, "port, 0 local",
     both(L::number, [](const WriterInput& in) { return in.caller.port_digit; },
          [](std::string_view v, ReadState& s) { return parse_port_number(v, s.caller); })},
    {22, "board name", config_text_of<&Z::board_name>()},
    {23, "sysop name",
     both(L::text, [](const WriterInput& in) { return in.caller.config.sysop_name; },
          [](std::string_view v, ReadState& s) {
            set_sysop_name(s.config, v);
            return true;
          })},
    {24, "", fixed("1")},
    {25, "", fixed("1")},
    {26, "", fixed("  ")},
    {27, "", fixed("  ")},
    {28, "", fixed("  ")},
    {29, "", fixed("  ")},
    // data bits, parity and stop bits: 8N1, 7E1
    {30, "line settings",
     both(L::text, [](const WriterInput& in) { return in.caller.data_bits + in.caller.parity + in.caller.stop_bits; },
          [](std::string_view v, ReadState& s) {
            const std::string t = upper_ascii(form_value(L::number, v));
            if (t.size() != 3 || (t[0] != '7' && t[0] != '8') || (t[1] != 'N' && t[1] != 'E' && t[1] != 'O') ||
                (t[2] != '1' && t[2] != '2')) {
              return false;
            }
            s.caller.data_bits = t.substr(0, 1);
            s.caller.given.data_bits = true;
            s.caller.parity = t.substr(1, 1);
            s.caller.stop_bits = t.substr(2, 1);
            return true;
          })},
};

}  // namespace

// A reader needs the lines up to the port: the caller, the time and the
// connection. Boards write two lines after the 30: the port's rate and the
// network node number.
constexpr std::string_view kLaterLines[] = {"port rate", "network node number"};
const TextFormat kChainTxtFormat{kRows, 21, {}, kLaterLines};

void leave_chain_txt_rate(CallerRecord& c) {
  if (local_rate(c.baud_rate)) c.baud_rate = "KB";
}


}  // namespace zr
