#pragma once
// The sysop password of an emulated host file. It is a setting, QVXSYSPW, so
// that no password is built into the program; unset (or set empty, which DOS
// cannot tell apart), each layout keeps its own fixed placeholder word. The
// value goes into the file only: it is never shown on the console or logged.
#include <string>
#include <string_view>

#include "platform/environment.hpp"

namespace zr {

inline constexpr const char* kSysopPasswordVariable = "QVXSYSPW";

// The placeholder words when QVXSYSPW is unset.
inline constexpr std::string_view kSysopPasswordEight = "QVXSYSOP";  // PCBOARD.DAT (14.0)
inline constexpr std::string_view kSysopPasswordFive = "QVXPW";      // PCBOARD.DAT (12.1)

std::string sysop_password(const Environment& env, std::string_view default_word);

}  // namespace zr
