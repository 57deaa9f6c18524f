#pragma once
#include "doortypes/writer.hpp"

namespace zr {

// GAPBBS.CNF: one 220-byte record, written in place.
Output build_gapbbs_cnf(const WriterInput& in);

}  // namespace zr
