#pragma once
// The host files that must exist name themselves when they are missing.
#include <utility>

#include "platform/failure.hpp"

namespace zr {

inline constexpr const char* kMissingZrDat = "Cannot Locate *ZR.DAT file!";
inline constexpr const char* kMissingSystemFile = "Cannot Locate BBS System file!";

// Runs `read`; a file-not-found failure becomes the failure `message`.
template <class Read>
auto named_when_missing(const char* message, Read&& read) {
  try {
    return std::forward<Read>(read)();
  } catch (const Failure& f) {
    if (f.error_number() == err::file_not_found) throw Failure::with_message(message).details_of(f);
    throw;
  }
}

}  // namespace zr
