#include "services/call_services.hpp"

namespace zr {

void send_caller_notice(RunContext&) {}

}  // namespace zr
