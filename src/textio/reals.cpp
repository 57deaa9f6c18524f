#include "textio/reals.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "textio/failure.hpp"
#include "textio/record.hpp"

namespace zr {

namespace {

// The value as sign, MBF exponent and fraction of `fraction_bits` bits
// (value = (1 + fraction / 2^fraction_bits) x 2^(e - 129)), packed as the
// format lays it out: fraction, sign above it, exponent in the top byte.
std::string mbf(double value, int fraction_bits, std::size_t length) {
  if (!std::isfinite(value)) throw Failure(err::overflow);
  if (value == 0) return std::string(length, '\0');
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const int e = exponent + 128;
  if (e > 255) throw Failure(err::overflow);
  if (e < 1) return std::string(length, '\0');  // below the smallest the format holds
  // 2 x mantissa - 1 is the fraction below the leading one; it has at most
  // 53 significant bits, so scaling it into an integer is exact.
  const auto fraction = static_cast<std::uint64_t>(std::ldexp(2 * mantissa - 1, fraction_bits));
  const std::uint64_t sign = value < 0 ? 1 : 0;
  const std::uint64_t bits = fraction | (sign << fraction_bits) | (static_cast<std::uint64_t>(e) << (fraction_bits + 1));
  return little_endian(bits, length);
}

}  // namespace

std::string mbf_single(double value) {
  // 2^127 and more cannot be held; checked before the rounding to a single,
  // which is only defined inside the single's range.
  if (!std::isfinite(value) || std::fabs(value) >= 0x1p127) throw Failure(err::overflow);
  return mbf(static_cast<float>(value), 23, 4);
}

std::string mbf_double(double value) {
  // A double's 52 fraction bits sit at the top of the 55 the format has.
  return mbf(value, 55, 8);
}

double mbf_value(std::string_view bytes) {
  const std::size_t n = bytes.size();
  const auto e = static_cast<unsigned char>(bytes[n - 1]);
  if (e == 0) return 0;
  std::uint64_t fraction = little_endian_value(bytes.substr(0, n - 1));
  const int fraction_bits = static_cast<int>(8 * (n - 1)) - 1;
  const bool negative = (fraction >> fraction_bits) & 1;
  fraction &= (std::uint64_t{1} << fraction_bits) - 1;
  const double value = std::ldexp(1 + std::ldexp(static_cast<double>(fraction), -fraction_bits), e - 129);
  return negative ? -value : value;
}

double ieee_value(std::string_view bytes) {
  const std::uint64_t bits = little_endian_value(bytes);
  if (bytes.size() == 4) return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
  return std::bit_cast<double>(bits);
}

std::string ieee_single(float value) { return little_endian(std::bit_cast<std::uint32_t>(value), 4); }

std::string ieee_double(double value) { return little_endian(std::bit_cast<std::uint64_t>(value), 8); }

}  // namespace zr
