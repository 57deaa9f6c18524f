#pragma once
#include "doortypes/writer.hpp"

namespace zr {

struct TextFormat;
struct TextRead;
struct ReadState;

// BBSDEV.DRP 1.0: 19 lines of UTF-8.
extern const TextFormat kBbsdevDrpFormat;
Output build_bbsdev_drp(const WriterInput& in);

// The caller a BBSDEV.DRP file gives, read into `state` (whose clock turns
// the logoff into minutes left). A file of another major version, one whose
// logoff has passed or is no moment, and one of fewer than 19 lines fail.
TextRead read_bbsdev_drp(std::string_view bytes, ReadState& state);

}  // namespace zr
