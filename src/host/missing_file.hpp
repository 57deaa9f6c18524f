#pragma once
// The host files that must exist name themselves when they are missing.
#include <utility>

#include "textio/failure.hpp"

namespace zr {

inline constexpr const char* kMissingZrDat = "Cannot Locate *ZR.DAT file!";
inline constexpr const char* kMissingSystemFile = "Cannot Locate BBS System file!";
inline constexpr const char* kShortSystemFile = "BBS System file is too short!";
inline constexpr const char* kMissingUsers = "Cannot Locate USERS file!";
inline constexpr const char* kCallerNotInUsers = "Caller Not Found In USERS file!";

// Runs `read`; a file-not-found failure becomes the failure `missing`, and a
// read past the end the failure `short_file` when one is given.
template <class Read>
auto named_when_missing(const char* missing, Read&& read, const char* short_file = nullptr) {
  try {
    return std::forward<Read>(read)();
  } catch (const Failure& f) {
    if (f.error_number() == err::file_not_found) throw Failure::with_message(missing).details_of(f);
    if (short_file != nullptr && f.error_number() == err::past_end) {
      throw Failure::with_message(short_file).details_of(f);
    }
    throw;
  }
}

}  // namespace zr
