#pragma once
// What one run owns from start to end.
#include <string>

#include "platform/platform.hpp"
#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"

namespace zr {

inline constexpr const char* kTitle = "QVX Pelorix v3.1";

struct RunContext {
  RunContext(Platform& platform, CallerRecord defaults) : os(platform), caller(std::move(defaults)) {}

  Platform& os;
  CallerRecord caller;
  RunSettings settings;
  PathCompletion paths;
  std::string section;  // the running step, shown by the failure report
  std::string user_directory;  // where the host's USERS is (PCBOARD.DAT line 29)
  std::string activity_record;  // -A: the record for ACTIVITY.QVX, appended once every file is written
};

}  // namespace zr
