#pragma once
// The output dispatch: one writer per output kind, in order, then the
// doorway file when requested.
#include "doortypes/door_types.hpp"
#include "caller/run_context.hpp"

namespace zr {

void dispatch(RunContext& ctx, const Selection& selection);

}  // namespace zr
