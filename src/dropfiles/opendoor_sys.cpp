// OPENDOOR.SYS, the 8-line drop file.
#include "dropfiles/opendoor_sys.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using Z = ZrConfig;
using L = LineForm;

// "LOCAL", or port, rate, parity, data bits and stop bits: COM2:19200,N,8,1
std::string connection(const WriterInput& in) {
  // The rate text alone decides: only exactly "0", the form parse_rate stores for "0", "KB" and
  // "LOCAL", gives "LOCAL", and the port is not consulted.
  const CallerRecord& c = in.caller;
  if (c.baud_rate == "0") return "LOCAL";
  return c.comm_port + ":" + c.baud_rate + "," + c.parity + "," + c.data_bits + "," + c.stop_bits;
}

constexpr TextRow kRows[] = {
    {1, "board name", config_text_of<&Z::board_name>()},
    {2, "sysop first name", config_text_of<&Z::sysop_first_name>()},
    {3, "sysop last name", config_text_of<&Z::sysop_last_name>()},
    {4, "connection", written(L::text, connection)},
    {5, "caller first name", text_of<&C::first_name>()},
    {6, "caller last name", text_of<&C::last_name>()},
    {7, "minutes left", number_of<&C::time_left>()},
    {8, "", fixed("OFF")},
};

}  // namespace

// With 8 lines required, a file of 7 makes require_lines throw.
const TextFormat kOpendoorSysFormat{kRows, 8};


}  // namespace zr
