#pragma once
// CALLINFO.BBS in three layouts: 36 lines (WC2), 33 lines (WC113) and
// 28 lines (GEN). A connect rate outside the rate table stops the run with
// UndefinedBaudRate before anything is written.
#include <string>
#include <string_view>

#include "writer/writer.hpp"
#include "textio/remarks.hpp"

namespace zr {

enum class CallinfoLayout { wc2, wc113, gen };

struct TextFormat;
struct TextRead;
extern const TextFormat kCallinfoWc2Format;
extern const TextFormat kCallinfoWc113Format;
extern const TextFormat kCallinfoGenFormat;

// The layout a CALLINFO.BBS is in: WC2 by its data-bits note on line 27, or
// by its length (34 lines or more); WC113 by 29 lines or more (it has the
// port, birth date and rate lines GEN lacks); GEN otherwise.
const TextFormat* callinfo_layout(std::string_view bytes);

// What a door may trip over in the 28-line layout: it is not the WILDCAT!
// one (a note).
void callinfo_gen_remarks(const TextRead& read, std::string_view name, Remarks& remarks);

// Line 2: the code of the connect rate, its trailing blanks aside ("2400 "
// codes as "2400"). Any other rate throws UndefinedBaudRate.
std::string callinfo_rate_code(std::string_view baud_rate, CallinfoLayout layout);

// Line 34 of the WC2 layout: when the caller's time runs out, MM/DD/YY HH:MM.
// `logon_time` plus `time_left` minutes, in true calendar arithmetic from
// `today` (the system date): a day boundary either way moves the date.
std::string end_of_call_stamp(const CallerRecord& caller, const DateTime& today);

}  // namespace zr
