#pragma once
// The services for the call, in the order the run performs them.
#include "caller/run_context.hpp"

namespace zr {

// The notice to a remote caller over the serial port; prints nothing.
void send_caller_notice(RunContext& ctx);

// The baud-rate lock line, at column 18.
void report_baud_lock(RunContext& ctx);

// The activity log line; with -A, the record of the run, checked as its
// write would be and kept for append_activity_record.
void update_activity_log(RunContext& ctx);
// The record kept by update_activity_log into ACTIVITY.QVX, once every other
// file of the run is written; nothing without -A.
void append_activity_record(RunContext& ctx);

// The time forcing line, and the lowered time with -T.
void force_time(RunContext& ctx);

}  // namespace zr
