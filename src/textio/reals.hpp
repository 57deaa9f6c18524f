#pragma once
// Real numbers as the host files store them: Microsoft Binary Format in the
// PCBoard 12 layouts, IEEE little-endian in the 14.x layouts.
//
// MBF: the last byte is the exponent e (zero means the value 0, every byte
// zero); otherwise the value is (1 + f) x 2^(e - 129), the byte before it
// holds the sign in bit 7 and the fraction f follows, most significant first,
// in its bits 6 to 0 and the bytes before (23 bits single, 55 bits double).
#include <string>
#include <string_view>

namespace zr {

// 4 bytes. The value is first rounded to a single. A value too large for the
// format (2^127 and more, infinities, not-a-number) raises Failure(err::overflow);
// one too small for it is written as zero.
std::string mbf_single(double value);

// 8 bytes, exact for every double in range. Too large: Failure(err::overflow);
// too small: zero.
std::string mbf_double(double value);

// The ordinary 32-bit and 64-bit floating-point forms, little-endian.
std::string ieee_single(float value);
std::string ieee_double(double value);

// The value held by 4 or 8 bytes of MBF, or of IEEE little-endian form.
double mbf_value(std::string_view bytes);
double ieee_value(std::string_view bytes);

}  // namespace zr
