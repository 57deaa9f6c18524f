#pragma once
// The caller's flags as values, not texts: a yes/no, the call mode and the
// rate lock. Each has one text form, used only where a file holds it.
#include <string>
#include <string_view>

namespace zr {

// A yes/no of the caller. A field no step has set yet (`is_sysop` before
// the sysop is detected) is neither.
enum class YesNo : char { neither, yes, no };

constexpr YesNo yes_no(bool on) { return on ? YesNo::yes : YesNo::no; }

// "Y", "N", or empty for neither.
constexpr std::string_view yes_no_text(YesNo v) {
  return v == YesNo::yes ? "Y" : v == YesNo::no ? "N" : "";
}

// "Y" or "N" for a condition, as a line or a field holds it.
inline std::string yes_no_line(bool on) { return std::string(yes_no_text(yes_no(on))); }

// Exactly "Y" is yes and exactly "N" is no; any other text is neither.
constexpr YesNo yes_no_of_text(std::string_view text) {
  return text == "Y" ? YesNo::yes : text == "N" ? YesNo::no : YesNo::neither;
}

// "Y" or "N" in either case, as yes or no; false, and `out` as it was, for
// any other text.
constexpr bool parse_yes_no(std::string_view text, YesNo& out) {
  const YesNo read = text == "y" ? YesNo::yes : text == "n" ? YesNo::no : yes_no_of_text(text);
  if (read == YesNo::neither) return false;
  out = read;
  return true;
}

// How the caller is connected, as the derivation tells it.
enum class CallMode : char { local, remote };

// "LOCAL" or "REMOTE".
constexpr std::string_view call_mode_text(CallMode m) { return m == CallMode::remote ? "REMOTE" : "LOCAL"; }

// Exactly "REMOTE" is a remote call; any other text a local one.
constexpr CallMode call_mode_of_text(std::string_view text) {
  return text == "REMOTE" ? CallMode::remote : CallMode::local;
}

// Whether a locked rate replaced the connect rate: set by the derivation,
// not set before it and on a remote call with no rate to lock to.
enum class RateLock : char { not_set, locked, local };

// "-1" locked, "0" a local call, empty otherwise (as the host's files flag it).
constexpr std::string_view rate_lock_text(RateLock l) {
  return l == RateLock::locked ? "-1" : l == RateLock::local ? "0" : "";
}

// The text form read back: "-1", "0", anything else not set.
constexpr RateLock rate_lock_of_text(std::string_view text) {
  return text == "-1" ? RateLock::locked : text == "0" ? RateLock::local : RateLock::not_set;
}

// A connect rate as the host files give it names a remote call when it is
// greater than "0" in plain character order: "0" itself, an empty text and
// blanks are not; "0" followed by anything is.
constexpr bool is_remote(std::string_view baud_rate) { return baud_rate > std::string_view("0"); }

}  // namespace zr
