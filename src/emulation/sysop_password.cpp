/*
 * Takes the password from the environment setting, or the caller's default word when empty.
 */
#include "emulation/sysop_password.hpp"

namespace zr {

std::string sysop_password(const Environment& env, std::string_view default_word) {
  std::string value = env.value(kSysopPasswordVariable);
  if (value.empty()) return std::string(default_word);
  return value;
}

}  // namespace zr
