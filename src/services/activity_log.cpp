#include "services/call_services.hpp"

namespace zr {

void update_activity_log(RunContext&) {}

}  // namespace zr
