#pragma once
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

}  // namespace zr
