#pragma once
#include "writer/writer.hpp"
#include "textio/record.hpp"

namespace zr {

// EXITINFO.BBS: the 903-byte binary record of the QuickBBS 2.8x family,
// always a whole new file. Its layout, field by field, bound to the caller
// record.
const BoundLayout<CallerRecord>& exitinfo_layout();

}  // namespace zr
