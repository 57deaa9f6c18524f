/*
 * Picks the sysop password from the run settings, or the caller's default word when that setting
 * is empty.
 */
#include "caller/sysop_password.hpp"

namespace zr {

std::string sysop_password(const RunSettings& settings, std::string_view default_word) {
  if (settings.sysop_password.empty()) return std::string(default_word);
  return settings.sysop_password;
}

}  // namespace zr
