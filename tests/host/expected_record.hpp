#pragma once
// Byte-exact records as tables: each row an offset, the bytes expected there
// and what the field is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "doortypes/catalogue.hpp"
#include "platform/environment.hpp"
#include "caller/caller_record.hpp"
#include "support/writer_call.hpp"
#include "caller/run_settings.hpp"
#include "textio/record.hpp"

namespace zr::test::hostw {

struct Piece {
  std::size_t offset;
  std::string bytes;
  std::string_view what;
};

inline std::string blanks(std::size_t n) { return std::string(n, ' '); }
inline std::string zeros(std::size_t n) { return std::string(n, '\0'); }
inline std::string i16(std::int16_t v) { return int16_le(v); }
inline std::string byte(unsigned v) { return std::string(1, static_cast<char>(v)); }
// Bytes written as hexadecimal pairs: "00 A0 0C 90".
inline std::string hexbytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 3) {
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return out;
}

inline std::string shown(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b >= 32 && b < 127) {
      out += static_cast<char>(b);
    } else {
      static const char* digits = "0123456789ABCDEF";
      out += "\\x";
      out += digits[b >> 4];
      out += digits[b & 15];
    }
  }
  return '"' + out + '"';
}

// Every row matches; with `whole`, the rows also cover the record from its
// first byte to its last without a gap.
inline void expect_pieces(const std::string& record, const std::vector<Piece>& pieces, bool whole = true) {
  std::size_t next = 0;
  for (const Piece& p : pieces) {
    if (whole) {
      EXPECT_EQ(p.offset, next) << "table gap or overlap before " << p.what;
    }
    next = p.offset + p.bytes.size();
    ASSERT_LE(next, record.size()) << p.what;
    EXPECT_EQ(shown(record.substr(p.offset, p.bytes.size())), shown(p.bytes))
        << "offset " << p.offset << ": " << p.what;
  }
  if (whole) {
    EXPECT_EQ(next, record.size()) << "table does not reach the end of the record";
  }
}

}  // namespace zr::test::hostw

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace hostw;
}  // namespace zr::test
