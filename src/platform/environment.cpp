/*
 * Reads the real process environment, keeping an unset variable distinct from an empty one.
 */
#include "platform/environment.hpp"

#include <cstdlib>

namespace zr {

std::optional<std::string> ProcessEnvironment::get(const std::string& name) const {
  const char* v = std::getenv(name.c_str());
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

}  // namespace zr
