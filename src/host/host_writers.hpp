#pragma once
// PCBOARD.SYS and USERS written for doors made for PCBoard 12.1 and 14.x:
// the caller's call record and user record in the host's own layouts.
#include <string>

#include "writer/writer.hpp"
#include "caller/caller_record.hpp"

namespace zr {

// PCBOARD.SYS is 128 bytes over the start of the file; USERS the caller's
// record at `record_number` (256 or 400 bytes). Their layouts are in
// pcboard_sys.hpp and users.hpp.

// Values both PCBOARD.SYS layouts share.
// "Local" for a local call (rate "0"), otherwise the rate as held.
std::string speed_text(const CallerRecord& caller);
// Minutes after midnight of `logon_time` (HH:MM): 60 x hours + minutes.
double logon_minutes(const CallerRecord& caller);

// What both USERS layouts share.
// Where the caller's record starts; a record number below 1 raises error 63.
std::uint64_t users_offset(const CallerRecord& caller, std::size_t record_length);

}  // namespace zr
