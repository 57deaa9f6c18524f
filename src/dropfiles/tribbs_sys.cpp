// TRIBBS.SYS, the 20-line drop file: the board's 18 lines, the alias, and the
// RIP flag, which kits that read all 20 lines refuse the file without.
#include "dropfiles/tribbs_sys.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

// Names and the password are read through fixed buffers: a longer line
// would spill into the next one and shift every later value.
constexpr std::size_t kNameLength = 32;
constexpr std::size_t kPasswordLength = 12;

std::string name(const WriterInput& in) { return in.caller.full_name.substr(0, kNameLength); }
// The caller's handle: the alias another board's drop file carried, else the
// name (the host files keep no alias), as DOOR32.SYS line 7 writes it.
std::string handle(const WriterInput& in) {
  return handle_name(in.caller).substr(0, kNameLength);
}
// The connect rate without the padding a host field may leave; 0 local.
std::string rate(const WriterInput& in) { return local_call(in.caller) ? "0" : trim_right(in.caller.baud_rate); }
std::string port_rate_line(const WriterInput& in) {
  return local_call(in.caller) ? "0" : trim_right(port_rate(in.caller));
}

bool read_ansi(std::string_view v, ReadState& s) {
  if (!parse_yes_no(v, s.caller.graphics)) return false;
  s.caller.given.graphics = true;
  return true;
}

// 0 is a local caller, as the kits read it.
bool read_port(std::string_view v, ReadState& s) { return port_read(parse_port_number(v, s.caller), s); }


// "Y": the hardware handshake, as ZR.DAT line 6 "H" selects it.
bool read_handshake(std::string_view v, ReadState& s) {
  YesNo handshake = YesNo::neither;
  if (!parse_yes_no(v, handshake)) return false;
  s.config.handshake = handshake == YesNo::yes ? "H" : "";
  return true;
}


constexpr TextRow kRows[] = {
    {1, "user record number", marked<number_of<&C::record_number>, &CallerRecord::Given::record_number>()},
    {2, "caller name, at most 32",
     both(L::text, name,
          [](std::string_view v, ReadState& s) {
            set_caller_name(s.caller, v);
            return true;
          })},
    {3, "password, at most 12",
     both(L::text, [](const WriterInput& in) { return in.caller.password.substr(0, kPasswordLength); },
          [](std::string_view v, ReadState& s) {
            s.caller.password = std::string(v);
            return true;
          })},
    {4, "security level", level_of()},
    {5, "expert mode",
     both(L::yes_no, [](const WriterInput& in) { return yes_no_line(in.caller.menu_level == "EXPERT"); }, read_expert_mode)},
    {6, "ANSI", both(L::yes_no, [](const WriterInput& in) { return yes_no_line(in.caller.graphics == YesNo::yes); }, read_ansi)},
    {7, "minutes left this call", number_of<&C::time_left>()},
    {8, "phone number",
     both(L::text, [](const WriterInput& in) { return trim_right(in.caller.home_phone); },
          [](std::string_view v, ReadState& s) {
            s.caller.home_phone = std::string(v);
            return true;
          })},
    {9, "city and state", text_of<&C::city>()},
    {10, "birth date", marked<date_of<&C::birth_date>, &CallerRecord::Given::birth_date>()},
    {11, "node number", node_of()},
    {12, "serial port, 0 local",
     both(L::number, [](const WriterInput& in) { return local_call(in.caller) ? "0" : number_text(in.caller.port_number); },
          read_port)},
    {13, "connect rate, 0 local",
     both(L::number, rate, [](std::string_view v, ReadState& s) { return parse_rate(v, s.caller); })},
    // the same rate again unless a drop file gave the port's own: a kit that
    // takes this line as the rate reads 0 as local
    {14, "port rate, 0 local", both(L::number, port_rate_line, parse_port_rate, OnRead::partial)},
    // either case selects the hardware handshake, as in the emulated PCBOARD.DAT
    {15, "RTS/CTS handshaking",
     both(L::yes_no, [](const WriterInput& in) { return yes_no_line(upper_ascii(in.caller.config.handshake) == "H"); },
          read_handshake)},
    {16, "error-correcting connection", given_yes_no_or<&C::error_correcting>("Y")},
    {17, "board name", config_text_of<&ZrConfig::board_name>()},
    {18, "sysop name",
     both(L::text, [](const WriterInput& in) { return in.caller.config.sysop_name; },
          [](std::string_view v, ReadState& s) {
            set_sysop_name(s.config, v);
            return true;
          })},
    {19, "alias, at most 32",
     both(L::text, handle, [](std::string_view v, ReadState& s) {
       set_alias(s.caller, v);
       return true;
     })},
    {20, "RIP graphics", given_or("N", L::yes_no, rip_given, parse_rip)},
};

}  // namespace

const TextFormat kTribbsSysFormat{kRows, 20};


}  // namespace zr
