#include "services/call_services.hpp"

namespace zr {

void report_baud_lock(RunContext&) {}
void force_time(RunContext&) {}

}  // namespace zr
