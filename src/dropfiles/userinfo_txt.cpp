// USERINFO.TXT, the 5-line drop file.
#include "dropfiles/userinfo_txt.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

constexpr TextRow kRows[] = {
    {1, "caller name in capitals", written(L::text, [](const WriterInput& in) { return upper_ascii(in.caller.full_name); })},
    {2, "connect rate", number_text_of<&C::baud_rate>()},
    {3, "data bits", number_text_of<&C::data_bits>()},
    // in 32 bits
    {4, "seconds left",
     written(L::number, [](const WriterInput& in) { return number_text(std::int32_t{in.caller.time_left} * 60); })},
    {5, "port, LOCAL for port 0",
     written(L::text, [](const WriterInput& in) { return in.caller.port_digit == "0" ? std::string("LOCAL") : in.caller.port_digit; })},
};

}  // namespace

// The 5 equals the last row's number, so a row added at the end raises both.
const TextFormat kUserinfoTxtFormat{kRows, 5};


}  // namespace zr
