// SFDOORS.DAT, the 20-line drop file.
#include "dropfiles/sfdoors_dat.hpp"

#include "dropfiles/text_format.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

using C = CallerRecord;
using L = LineForm;

// seconds in 32 bits
std::string seconds(std::int16_t minutes) { return number_text(std::int32_t{minutes} * 60); }

constexpr TextRow kRows[] = {
    {1, "user number", fixed("1", L::number)},
    {2, "caller name", text_of<&C::full_name>()},
    {3, "password", text_of<&C::password>()},
    {4, "first name", text_of<&C::first_name>()},
    {5, "connect rate", number_text_of<&C::baud_rate>()},
    {6, "port, 0 local", number_text_of<&C::port_digit>()},
    {7, "minutes left", number_of<&C::time_left>()},
    {8, "logon time, seconds after midnight",
     written(L::number, [](const WriterInput& in) { return number_text(minutes_of_hhmm(in.caller.logon_time) * 60); })},
    {9, "system directory", written(L::text, [](const WriterInput& in) { return input_folder_line(in); })},
    // "FALSE" only for exactly "N"
    {10, "graphics, TRUE or FALSE",
     written(L::text, [](const WriterInput& in) { return std::string(in.caller.graphics == YesNo::no ? "FALSE" : "TRUE"); })},
    {11, "security level", level_of()},
    {12, "uploads", number_of<&C::upload_count>()},
    {13, "downloads", number_of<&C::download_count>()},
    {14, "minutes allowed, 0 unless forced", number_of<&C::time_allowed>()},
    {15, "seconds used", written(L::number, [](const WriterInput& in) { return seconds(in.caller.time_used); })},
    {16, "extra seconds", written(L::number, [](const WriterInput& in) { return seconds(in.caller.added_minutes); })},
    {17, "", fixed("FALSE")},
    {18, "", fixed("FALSE")},
    {19, "", fixed("FALSE")},
    {20, "connect rate again", written(L::number, [](const WriterInput& in) { return in.caller.baud_rate; })},
};

}  // namespace

const TextFormat kSfdoorsDatFormat{"SFDOORS.DAT", kRows, 20};


}  // namespace zr
