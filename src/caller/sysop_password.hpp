#pragma once
// The placeholder sysop password that the emulated host files carry. It is a
// setting, the environment variable QVXSYSPW, read into the run settings as
// the run starts; unset or empty (DOS cannot set a variable to an empty
// text), each layout keeps its own default word. The value goes into the file
// and nowhere else: never to the console or a log.
#include <string>
#include <string_view>

#include "caller/run_settings.hpp"

namespace zr {

inline constexpr const char* kSysopPasswordVariable = "QVXSYSPW";

// The placeholder words when QVXSYSPW is unset.
inline constexpr std::string_view kSysopPasswordEight = "QVXSYSOP";  // GAPBBS.CNF, PCBOARD.DAT (14.0)
inline constexpr std::string_view kSysopPasswordFive = "QVXPW";      // PCBOARD.DAT (12.1)

std::string sysop_password(const RunSettings& settings, std::string_view default_word);

}  // namespace zr
