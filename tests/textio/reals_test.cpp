/*
 * Checks real numbers against their stored bytes, in the MBF and the IEEE form, both with the
 * lowest byte first. Fixed tables compare the bytes as hex text, which keeps a failure readable.
 * For MBF there is a second way: from_mbf decodes the bytes with its own arithmetic, so a sweep of
 * values needs no listed bytes. Values beyond the top of the format must raise a Failure, while
 * those below its bottom become zero.
 */
#include "textio/reals.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "textio/failure.hpp"

namespace zr {
namespace {

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The format read back by its definition: e in the last byte, sign in bit 7
// of the byte before, fraction below it; value (1 + f) x 2^(e - 129).
double from_mbf(const std::string& bytes) {
  const std::size_t n = bytes.size();
  const auto e = static_cast<unsigned char>(bytes[n - 1]);
  // Exponent byte 0 means zero whatever the other bytes hold, so it is tested before the implied
  // leading 1 is added.
  if (e == 0) return 0;
  std::uint64_t fraction = 0;
  // The lowest byte is stored first, so the loop runs from the byte before the exponent down to
  // byte 0.
  for (std::size_t i = n - 1; i-- > 0;) fraction = (fraction << 8) | static_cast<unsigned char>(bytes[i]);
  const int fraction_bits = static_cast<int>(8 * (n - 1) - 1);
  const bool negative = (fraction >> fraction_bits) & 1;
  fraction &= (std::uint64_t{1} << fraction_bits) - 1;
  // For 00 00 70 86, e is 134 and the fraction is 0x700000 / 2^23 = 0.875, so the value is 1.875 x
  // 2^5 = 60.
  const double value = std::ldexp(1 + std::ldexp(static_cast<double>(fraction), -fraction_bits), e - 129);
  return negative ? -value : value;
}

TEST(Mbf, SingleBytes) {
  struct Case {
    double value;
    const char* bytes;
    const char* what;
  } cases[] = {
      {1.0, "00 00 00 81", "one"},
      {60.0, "00 00 70 86", "one minute in seconds"},
      {3600.0, "00 00 61 8C", "one hour in seconds"},
      {600 * 60.0, "00 A0 0C 90", "600 minutes allowed, not wrapped at 16 bits"},
      {570 * 60.0, "00 98 05 90", "09:30 as seconds after midnight"},
      {0.0, "00 00 00 00", "zero: exponent 0, every byte 0"},
      {-0.0, "00 00 00 00", "negative zero is zero"},
      {-1.0, "00 00 80 81", "sign in bit 7 of byte 2"},
      {0.5, "00 00 00 80", "below one"},
      {1439 * 60.0, "00 A2 28 91", "23:59 as seconds after midnight"},
      {0x1p-128, "00 00 00 01", "smallest the format holds"},
      {0x1p-129, "00 00 00 00", "too small: zero"},
      {0x1.fffffep126, "FF FF 7F FF", "largest the format holds"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(mbf_single(c.value)), c.bytes) << c.what;
}

// 0.1 is 1.6 x 2^-4, so its exponent byte is 129 - 4 = 125, or 7D.
TEST(Mbf, DoubleBytes) {
  struct Case {
    double value;
    const char* bytes;
    const char* what;
  } cases[] = {
      {1000.0, "00 00 00 00 00 00 7A 8A", "the USERS download limit"},
      {1.0, "00 00 00 00 00 00 00 81", "one"},
      {0.0, "00 00 00 00 00 00 00 00", "zero"},
      {-1000.0, "00 00 00 00 00 00 FA 8A", "sign in bit 7 of byte 6"},
      {0.1, "D0 CC CC CC CC CC 4C 7D", "52 fraction bits moved up by three"},
      {1e-300, "00 00 00 00 00 00 00 00", "too small: zero"},
      {0x1p-128, "00 00 00 00 00 00 00 01", "smallest the format holds"},
  };
  for (const auto& c : cases) EXPECT_EQ(hex(mbf_double(c.value)), c.bytes) << c.what;
}

TEST(Mbf, TooLargeIsAnOverflow) {
  // 2^127 would need exponent 127 + 129 = 256, one more than a byte holds.
  const double too_large[] = {0x1p127, -0x1p127, 1e300, INFINITY, -INFINITY, NAN};
  for (double v : too_large) {
    for (auto convert : {mbf_single, mbf_double}) {
      try {
        convert(v);
        ADD_FAILURE() << v << " converted";
      } catch (const Failure& f) {
        EXPECT_EQ(f.error_number(), err::overflow) << v;
      }
    }
  }
  // Just below 2^127 a double still fits; a single rounds up to 2^127.
  EXPECT_EQ(hex(mbf_double(0x1.fffffffffffffp126)), "F8 FF FF FF FF FF 7F FF");
  EXPECT_THROW(mbf_single(0x1.fffffffp126), Failure);
}

// Steps of 3.7 vary the fraction bits as well as the exponent, and 1e-30 to 1e30 stays inside the
// range of both widths, so neither the zero nor the overflow case is met.
TEST(Mbf, ReadsBackAsTheValue) {
  // Doubles come back exactly, singles as the value rounded to a single.
  for (double magnitude = 1e-30; magnitude < 1e30; magnitude *= 3.7) {
    for (double v : {magnitude, -magnitude}) {
      EXPECT_EQ(from_mbf(mbf_double(v)), v);
      EXPECT_EQ(from_mbf(mbf_single(v)), static_cast<double>(static_cast<float>(v)));
    }
  }
}

// 250 is 1.953125 x 2^7. With bias 127 its exponent is 134, spread over the last two bytes because
// the sign takes the top bit: 7A 43.
TEST(Ieee, LittleEndian) {
  EXPECT_EQ(hex(ieee_single(250.0f)), "00 00 7A 43");  // the memorized message number
  EXPECT_EQ(hex(ieee_single(1.0f)), "00 00 80 3F");
  EXPECT_EQ(hex(ieee_single(0.0f)), "00 00 00 00");
  EXPECT_EQ(hex(ieee_double(1.0)), "00 00 00 00 00 00 F0 3F");
  EXPECT_EQ(hex(ieee_double(-2.5)), "00 00 00 00 00 00 04 C0");
  EXPECT_EQ(hex(ieee_double(0.0)), "00 00 00 00 00 00 00 00");
}

}  // namespace
}  // namespace zr
