#include "textio/record.hpp"

#include <cassert>
#include <cfloat>
#include <cmath>

#include "platform/failure.hpp"
#include "textio/reals.hpp"

namespace zr {

std::string left(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string right(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string int16_le(std::int16_t value) {
  auto u = static_cast<std::uint16_t>(value);
  return {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
}

std::string Record::raw(const Field& f) const {
  assert(f.offset + f.width <= bytes_.size());
  return bytes_.substr(f.offset, f.width);
}

std::int16_t Record::int16(const Field& f) const {
  assert(f.encoding == Encoding::int16 && f.width == 2);
  auto lo = static_cast<std::uint8_t>(bytes_[f.offset]);
  auto hi = static_cast<std::uint8_t>(bytes_[f.offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

std::uint8_t Record::byte(const Field& f) const {
  assert(f.width == 1);
  return static_cast<std::uint8_t>(bytes_[f.offset]);
}

void Record::put_raw(const Field& f, std::string_view bytes) {
  assert(f.offset + f.width <= bytes_.size());
  std::string value(bytes.substr(0, f.width));
  value.resize(f.width, '\0');
  bytes_.replace(f.offset, f.width, value);
}

void Record::put_text(const Field& f, std::string_view text) { put_raw(f, left(text, f.width)); }

void Record::put_flag(const Field& f, bool on) {
  assert(f.encoding == Encoding::flag);
  put_raw(f, on ? "-1" : " 0");
}

void Record::put_int16(const Field& f, std::int16_t value) {
  assert(f.encoding == Encoding::int16);
  put_raw(f, int16_le(value));
}

void Record::put_byte(const Field& f, std::uint8_t value) {
  assert(f.width == 1);
  put_raw(f, std::string(1, static_cast<char>(value)));
}

void Record::put_real(const Field& f, double value) {
  switch (f.encoding) {
    case Encoding::mbf_single: put_raw(f, mbf_single(value)); break;
    case Encoding::mbf_double: put_raw(f, mbf_double(value)); break;
    case Encoding::ieee_single:
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX) throw Failure(err::overflow);
      put_raw(f, ieee_single(static_cast<float>(value)));
      break;
    case Encoding::ieee_double: put_raw(f, ieee_double(value)); break;
    default: assert(false && "not a real field");
  }
}

}  // namespace zr
