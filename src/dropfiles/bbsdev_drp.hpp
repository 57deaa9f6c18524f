#pragma once
#include <string_view>

#include "textio/remarks.hpp"
#include "writer/writer.hpp"

namespace zr {

struct TextFormat;
struct TextRead;
struct ReadState;

// BBSDEV.DRP 1.0: 19 lines of UTF-8.
extern const TextFormat kBbsdevDrpFormat;

// What a reader refuses in a BBSDEV.DRP read through its rows (the state's
// clock turned the logoff into minutes left): a file of another major
// version, and one whose logoff has passed or is no moment.
void refuse_bbsdev_drp(const TextRead& read, const ReadState& state);

// What doors trip over in a BBSDEV.DRP read through its rows: a socket on
// descriptor 1 or 2, a parameter after stdio (strict readers refuse it).
void bbsdev_drp_remarks(const TextRead& read, std::string_view name, Remarks& remarks);

}  // namespace zr
