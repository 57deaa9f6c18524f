#pragma once
// The operating system's errors as the run reports them: errno to a DOS
// error number, and a failure's reason in plain words.
#include <string>

#include "textio/failure.hpp"

namespace zr {

// The DOS error number of an operating-system error (errno) met on a path;
// parent_exists tells a missing file (53) from a missing directory (76).
int dos_error_number(int os_error, bool parent_exists = true);

// The operating system's reason for a failure in plain words ("no such
// folder", "permission denied"), from its errno, else from its DOS number.
std::string failure_reason(const Failure& failure);

}  // namespace zr
