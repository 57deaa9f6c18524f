// DOORFILE.SR, the 7-line drop file.
#include "dropfiles/doorfile_sr.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

// Rows stand in line order: a reader that stops after the format's lines takes their number from
// the last row's line, so the highest line stays at the end.
constexpr TextRow kRows[] = {
    {1, "caller name, SYSOP for the sysop",
     written(L::text, [](const WriterInput& in) { return in.caller.is_sysop == YesNo::yes ? "SYSOP" : in.caller.full_name; })},
    // -1 whatever the host's caller has; 0 for a caller a drop file gave none
    {2, "graphics",
     given_or("-1", L::number,
              [](const WriterInput& in) -> std::optional<std::string> {
                // No value here makes the row fall back on its "-1"; a caller whose drop file said
                // no graphics gets "0" instead.
                if (!in.caller.given.graphics) return std::nullopt;
                return std::string(in.caller.graphics == YesNo::yes ? "-1" : "0");
              },
              [](std::string_view v, ReadState&) { return v == "-1" || v == "0"; })},
    {3, "extended characters", fixed("-1", L::number)},
    {4, "page length", number_text_of<&C::page_length>()},
    {5, "connect rate", number_text_of<&C::baud_rate>()},
    {6, "port, 0 local", number_text_of<&C::port_digit>()},
    {7, "minutes left", number_of<&C::time_left>()},
};

}  // namespace

// 7 is the line of the last row; a row added after it changes both.
const TextFormat kDoorfileSrFormat{kRows, 7};


}  // namespace zr
