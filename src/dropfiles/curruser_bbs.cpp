// CURRUSER.BBS, the 14-line drop file.
#include "dropfiles/curruser_bbs.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

constexpr TextRow kRows[] = {
    {1, "caller name", text_of<&C::full_name>()},
    {2, "security level", level_of()},
    {3, "user record number", number_of<&C::record_number>()},
    {4, "phone", text_of<&C::home_phone>()},
    {5, "", fixed("")},
    {6, "", fixed("")},
    {7, "connect rate", number_text_of<&C::baud_rate>()},
    {8, "parity", text_of<&C::parity>()},
    {9, "data bits", number_text_of<&C::data_bits>()},
    {10, "stop bits", number_text_of<&C::stop_bits>()},
    {11, "connect message", written(L::text, [](const WriterInput& in) { return "CONNECT " + in.caller.baud_rate; })},
    {12, "menu file", fixed("MENU.MNU")},
    // " 45 ": sign position and trailing blank
    {13, "minutes left", written(L::printed, [](const WriterInput& in) { return printed_integer(in.caller.time_left); })},
    {14, "terminal, ANSI or NONE",
     written(L::text, [](const WriterInput& in) { return std::string(in.caller.graphics == YesNo::yes ? "ANSI" : "NONE"); })},
};

}  // namespace

// The 14 is how many lines a reader needs, here the whole table; a row added or dropped above
// changes it too.
const TextFormat kCurruserBbsFormat{kRows, 14};


}  // namespace zr
