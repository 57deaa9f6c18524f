#pragma once
// What one run owns from start to end.
#include <string>

#include "platform/platform.hpp"
#include "caller/caller_record.hpp"
#include "caller/run_settings.hpp"

namespace zr {

// The 16 DOS text colours the console uses, 16 added for blinking.
namespace colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int grey = 7;
inline constexpr int light_red = 12;
inline constexpr int yellow = 14;
inline constexpr int blink = 16;
}  // namespace colour

// Headings start at column 13, details at column 18.
inline constexpr int kHeadingColumn = 13;
inline constexpr int kDetailColumn = 18;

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
