// INFO.BBS, the 10-line drop file.
#include "dropfiles/info_bbs.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

std::string word(bool on) { return on ? "TRUE" : "FALSE"; }
// Rows 6 and 9 share this, so the two lines cannot disagree.
std::string graphics_word(const WriterInput& in) { return word(in.caller.graphics == YesNo::yes); }

constexpr TextRow kRows[] = {
    {1, "caller name", text_of<&C::full_name>()},
    {2, "connect rate, 19200 local",
     written(L::number, [](const WriterInput& in) { return local_call(in.caller) ? std::string("19200") : in.caller.baud_rate; })},
    {3, "", fixed("")},
    {4, "", fixed("128", L::number)},
    {5, "local, TRUE or FALSE", written(L::text, [](const WriterInput& in) { return word(local_call(in.caller)); })},
    {6, "graphics, TRUE or FALSE", written(L::text, graphics_word)},
    {7, "user record number", number_of<&C::record_number>()},
    // sign position and trailing blank
    {8, "minutes left", written(L::printed, [](const WriterInput& in) { return printed_integer(in.caller.time_left); })},
    {9, "graphics again", written(L::text, graphics_word)},
    {10, "parity letter", text_of<&C::parity>()},
};

}  // namespace

// 10 is the line of the last row, so the two change together.
const TextFormat kInfoBbsFormat{kRows, 10};


}  // namespace zr
