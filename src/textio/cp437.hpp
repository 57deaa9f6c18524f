#pragma once
// Code page 437, the board's character set, and UTF-8, today's: one table of
// the upper half serves both directions.
#include <string>
#include <string_view>

namespace zr {

// Code page 437 bytes as UTF-8: bytes below 128 stay as they are, each byte
// above becomes its character.
std::string cp437_to_utf8(std::string_view cp437);

// UTF-8 as code page 437: ASCII stays, a character of the upper half takes
// its byte, and a character that code page 437 lacks, or a byte that is no
// part of a well-formed UTF-8 sequence, becomes "?".
std::string utf8_to_cp437(std::string_view utf8);

}  // namespace zr
