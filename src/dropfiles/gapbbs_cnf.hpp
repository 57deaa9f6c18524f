#pragma once
#include "writer/writer.hpp"
#include "textio/record.hpp"

namespace zr {

// GAPBBS.CNF: one 220-byte record, written in place. Its layout, field by
// field, bound to what a writer is given.
const BoundLayout<WriterInput>& gapbbs_cnf_layout();

}  // namespace zr
