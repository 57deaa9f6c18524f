#pragma once
// The services for the call, in the order the run performs them.
#include "caller/run_context.hpp"

namespace zr {

// The notice to a remote caller over the serial port; prints nothing.
void send_caller_notice(RunContext& ctx);

// The baud-rate lock line, at column 18.
void report_baud_lock(RunContext& ctx);

// The activity log line, and the record appended with -A.
void update_activity_log(RunContext& ctx);

// The time forcing line, and the lowered time with -T.
void force_time(RunContext& ctx);

}  // namespace zr
