// DORINFOx.DEF, the 12-line drop file named after the node.
#include "dropfiles/dorinfo_def.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using Z = ZrConfig;
using L = LineForm;

// Rate, parity, data bits and stop bits: "19200 BAUD,N,8,1", "2400 BAUD,N,8,1".
std::string line_settings(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  return c.baud_rate + " BAUD," + c.parity + "," + c.data_bits + "," + c.stop_bits;
}

// What the line holds is taken part by part; "BAUD" in any case, or none.
bool read_line_settings(std::string_view v, ReadState& s) {
  std::string parts[4];
  std::size_t n = 0;
  for (std::size_t at = 0; n < 4; ++n) {
    const std::size_t comma = v.find(',', at);
    parts[n] = trim_right(v.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) {
      ++n;
      break;
    }
    at = comma + 1;
  }
  std::string rate = upper_ascii(parts[0]);
  if (const auto baud = rate.find("BAUD"); baud != std::string::npos) rate = trim_right(rate.substr(0, baud));
  if (!parse_rate(form_value(L::number, rate), s.caller)) return false;
  const std::string parity = upper_ascii(form_value(L::text, parts[1]));
  if (n > 1 && (parity == "N" || parity == "E" || parity == "O")) s.caller.parity = parity;
  if (n > 2 && (parts[2] == "7" || parts[2] == "8")) {
    s.caller.data_bits = parts[2];
    s.caller.given.data_bits = true;
  }
  if (n > 3 && (parts[3] == "1" || parts[3] == "2")) s.caller.stop_bits = parts[3];
  return true;
}

// The lines as they stand; the whole name without the blanks around its
// parts, so a sysop known by one name, or a last name with a trailing blank,
// is still told by it.
bool read_sysop_last_name(std::string_view v, ReadState& s) {
  ZrConfig& z = s.config;
  z.sysop_last_name = std::string(v);
  z.sysop_name = joined_sysop_name(z.sysop_first_name, v);
  z.sysop_named = !z.sysop_name.empty();
  return true;
}

// "1" graphics, "0" none; "2", which boards of the QuickBBS family write for
// Avatar, when a drop file gave that emulation. Read, "2" is graphics too.
std::string graphics(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const bool graphics = c.graphics == YesNo::yes;
  if (c.emulation && *c.emulation <= 2 && (*c.emulation > 0) == graphics) return number_text(*c.emulation);
  return graphics ? "1" : "0";
}

bool read_graphics(std::string_view v, ReadState& s) {
  if (!parse_graphics_digit(v, '2', s.caller)) return false;
  if (v[0] == '2') s.caller.emulation = 2;
  return true;
}

constexpr TextRow kRows[] = {
    {1, "board name", config_text_of<&Z::board_name>()},
    {2, "sysop first name", config_text_of<&Z::sysop_first_name>()},
    {3, "sysop last name",
     both(L::text, [](const WriterInput& in) { return in.caller.config.sysop_last_name; }, read_sysop_last_name)},
    {4, "port, COM0 local", both(L::text, [](const WriterInput& in) { return in.caller.comm_port; }, read_port_line)},
    {5, "line settings", both(L::text, line_settings, read_line_settings, OnRead::partial)},
    {6, "network flag", given_text_or<&C::network>("0")},
    {7, "caller first name",
     both(L::text, [](const WriterInput& in) { return in.caller.first_name; },
          [](std::string_view v, ReadState& s) {
            set_caller_name(s.caller, v, "");
            return true;
          })},
    {8, "caller last name",
     both(L::text, [](const WriterInput& in) { return in.caller.last_name; },
          [](std::string_view v, ReadState& s) {
            set_caller_name(s.caller, s.caller.first_name, v);
            return true;
          })},
    {9, "calling from", text_of<&C::city>()},
    {10, "graphics", both(L::number, graphics, read_graphics)},
    {11, "security level", level_of()},
    {12, "minutes left", number_of<&C::time_left>()},
};

}  // namespace

const TextFormat kDorinfoDefFormat{kRows, 12};
const TextFormat kDorinfo1DefFormat{kRows, 12};


std::string dorinfo_node_mark(std::string_view node) {
  const bool number = !node.empty() && node.size() <= 9 && node.find_first_not_of("0123456789") == std::string_view::npos;
  if (!number) return std::string(node);
  const long value = std::stol(std::string(node));
  if (value >= 10 && value <= 35) return std::string(1, static_cast<char>('A' + (value - 10)));
  return std::to_string(value);
}

std::string with_node_mark(std::string_view pattern, std::string_view node) {
  std::string name(pattern);
  if (auto at = name.find("{node}"); at != std::string::npos) name.replace(at, 6, dorinfo_node_mark(node));
  return name;
}

void dorinfo_def_remarks(const TextRead& read, std::string_view name, Remarks& remarks) {
  // "38400  BAUD": kits that take the rate up to " BAUD" read no number,
  // which is a local caller.
  if (sound_row(read, 4)) {
    const std::string& v = read.rows[4].value;
    const auto digits = v.find_first_not_of(' ');
    const auto after = digits == std::string::npos ? digits : v.find_first_not_of("0123456789", digits);
    if (after != std::string::npos && after > digits && v.compare(after, 2, "  ") == 0) {
      remarks.push_back({true, "line 5 (line settings) " + visible(v) +
                                   ": two blanks after the rate, which a door reads as a local caller"});
    }
  }
  const auto dot = name.find('.');
  if (dot != std::string_view::npos && dot > 8) {
    remarks.push_back({true, "the name " + std::string(name) + " has " + std::to_string(dot) +
                                 " characters before the dot: DOS doors cannot open it (nodes 10 to 35 use "
                                 "DORINFOA.DEF to DORINFOZ.DEF)"});
  }
}

}  // namespace zr
