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

std::string yes_no(bool yes) { return yes ? "Y" : "N"; }
std::string name(const WriterInput& in) { return in.caller.full_name.substr(0, kNameLength); }
// The caller's handle: the alias another board's drop file carried, else the
// name (the host files keep no alias), as DOOR32.SYS line 7 writes it.
std::string handle(const WriterInput& in) {
  return handle_name(in.caller).substr(0, kNameLength);
}
// The connect rate without the padding a host field may leave; 0 local.
std::string rate(const WriterInput& in) { return local_call(in.caller) ? "0" : trim_right(in.caller.baud_rate); }

constexpr TextRow kRows[] = {
    {1, "user record number", number_of<&C::record_number>()},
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
    {5, "expert mode", written(L::yes_no, [](const WriterInput& in) { return yes_no(in.caller.menu_level == "EXPERT"); })},
    {6, "ANSI", written(L::yes_no, [](const WriterInput& in) { return yes_no(in.caller.graphics == YesNo::yes); })},
    {7, "minutes left this call", number_of<&C::time_left>()},
    {8, "phone number", written(L::text, [](const WriterInput& in) { return trim_right(in.caller.home_phone); })},
    {9, "city and state", text_of<&C::city>()},
    {10, "birth date", date_of<&C::birth_date>()},
    {11, "node number", number_text_of<&C::node>()},
    {12, "serial port, 0 local",
     written(L::number, [](const WriterInput& in) { return local_call(in.caller) ? "0" : number_text(in.caller.port_number); })},
    {13, "connect rate, 0 local", written(L::number, rate)},
    // the same rate again: a kit that takes this line as the rate reads 0 as local
    {14, "port rate, 0 local", written(L::number, rate)},
    // either case selects the hardware handshake, as in the emulated PCBOARD.DAT
    {15, "RTS/CTS handshaking",
     written(L::yes_no, [](const WriterInput& in) { return yes_no(upper_ascii(in.caller.config.handshake) == "H"); })},
    {16, "error-correcting connection", fixed("Y", L::yes_no)},
    {17, "board name", config_text_of<&ZrConfig::board_name>()},
    {18, "sysop name",
     both(L::text, [](const WriterInput& in) { return in.caller.config.sysop_name; },
          [](std::string_view v, ReadState& s) {
            set_sysop_name(s.config, v);
            return true;
          })},
    {19, "alias, at most 32", written(L::text, handle)},
    {20, "RIP graphics", fixed("N", L::yes_no)},
};

}  // namespace

const TextFormat kTribbsSysFormat{"TRIBBS.SYS", kRows, 20};


}  // namespace zr
