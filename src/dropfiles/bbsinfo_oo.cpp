// BBSINFO.OO, the 4-line drop file.
#include "dropfiles/bbsinfo_oo.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

// The name goes out in capitals through upper_ascii; the record itself keeps its own spelling.
constexpr TextRow kRows[] = {
    {1, "caller name in capitals", written(L::text, [](const WriterInput& in) { return upper_ascii(in.caller.full_name); })},
    {2, "port, 0 local", number_text_of<&C::port_digit>()},
    {3, "connect rate", number_text_of<&C::baud_rate>()},
    {4, "minutes left", number_of<&C::time_left>()},
};

}  // namespace

// The 4 matches the last row's number; a line added or dropped changes both.
const TextFormat kBbsinfoOoFormat{kRows, 4};


}  // namespace zr
