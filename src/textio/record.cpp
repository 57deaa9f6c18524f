/*
 * Stores and reads typed fields at fixed offsets in a record's bytes, and renders a field's value
 * for people to read. Writers end in put_raw, which fits the bytes to the field's width, so the
 * record never changes length. The general put and get choose the byte form by the field's
 * encoding, while the narrower accessors serve callers that already know it. Wrong field
 * descriptions are caught by asserts, values that do not fit a number field by a Failure.
 */
#include "textio/record.hpp"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "textio/failure.hpp"
#include "textio/reals.hpp"
#include "textio/text.hpp"

namespace zr {

std::string left(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// Text that is too long keeps its first characters, not its last: "123456" in a width of 5 gives
// "12345", while "12" gives three blanks and "12".
std::string right(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string int16_le(std::int16_t value) {
  return little_endian(static_cast<std::uint16_t>(value), 2);
}

bool holds_text(Encoding e) {
  return e == Encoding::text || e == Encoding::flag || e == Encoding::pstr || e == Encoding::raw;
}

// The widths each encoding can work with, which put and get assert. A pstr needs its length byte
// and at least one character, and stops at 256 because that byte counts no further than 255.
bool width_fits(const Field& f) {
  switch (f.encoding) {
    case Encoding::flag:
    case Encoding::int16:
    case Encoding::uint16: return f.width == 2;
    case Encoding::int32:
    case Encoding::mbf_single:
    case Encoding::ieee_single: return f.width == 4;
    case Encoding::byte: return f.width == 1;
    case Encoding::mbf_double:
    case Encoding::ieee_double: return f.width == 8;
    case Encoding::pstr: return f.width >= 2 && f.width <= 256;
    case Encoding::text:
    case Encoding::raw: return f.width >= 1;
  }
  return false;
}

// Bits above `length` bytes are dropped, which is how a negative number widened to 64 bits still
// stores correctly: -1 in two bytes is FF FF. The length must not pass 8, or the shift would reach
// the width of the type.
std::string little_endian(std::uint64_t bits, std::size_t length) {
  std::string out(length, '\0');
  for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return out;
}

std::uint64_t little_endian_value(std::string_view bytes) {
  std::uint64_t bits = 0;
  // Runs from the last byte to the first, so the first ends up lowest; the decrement inside the
  // test lets the unsigned index stop at 0, and empty input gives 0.
  for (std::size_t i = bytes.size(); i-- > 0;) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  return bits;
}

namespace {

// A whole number in `low` to `high`, or the failure the field raises.
long long whole_in(double value, double low, double high, int error) {
  // Written as a negated range test so that a NaN, for which both comparisons are false, also
  // raises the failure. It must precede the cast, which is undefined for values out of range; a
  // fraction is cut off, so 12.9 becomes 12.
  if (!(value >= low && value <= high)) throw Failure(error);
  return static_cast<long long>(value);
}

}  // namespace

void Record::put(const Field& f, const FieldValue& v) {
  assert(width_fits(f));
  switch (f.encoding) {
    case Encoding::text: put_raw(f, left(v.text, f.width)); break;
    // Anything other than exactly "Y", the empty text included, is stored as off.
    case Encoding::flag: put_raw(f, v.text == "Y" ? "-1" : " 0"); break;
    case Encoding::int16:
    case Encoding::uint16:
      // Both 16-bit encodings accept the joint range of signed and unsigned. 40000 is stored as 40
      // 9C, which get returns as 40000 from a uint16 field and as -25536 from an int16 field.
      put_raw(f, little_endian(static_cast<std::uint64_t>(whole_in(v.number, -32768, 65535, err::overflow)), 2));
      break;
    case Encoding::int32:
      put_raw(f, little_endian(static_cast<std::uint64_t>(whole_in(v.number, INT32_MIN, INT32_MAX, err::overflow)), 4));
      break;
    case Encoding::byte:
      put_raw(f, std::string(1, static_cast<char>(whole_in(v.number, 0, 255, err::invalid_argument))));
      break;
    case Encoding::pstr: {
      // One byte of the width goes to the length, and put_raw fills what the text leaves free with
      // zero bytes.
      const std::string_view text = std::string_view(v.text).substr(0, f.width - 1);
      put_raw(f, std::string(1, static_cast<char>(text.size())) + std::string(text));
      break;
    }
    case Encoding::raw: put_raw(f, v.text); break;
    case Encoding::mbf_single:
    case Encoding::mbf_double:
    case Encoding::ieee_single:
    case Encoding::ieee_double: put_real(f, v.number); break;
  }
}

FieldValue Record::get(const Field& f) const {
  assert(width_fits(f));
  const std::string bytes = raw(f);
  // Computed for text fields as well, but used only by the integer and byte cases.
  const std::uint64_t bits = little_endian_value(bytes);
  switch (f.encoding) {
    case Encoding::text:
    case Encoding::raw: return FieldValue(bytes);
    // Bytes that are neither of the two flag forms come back as empty text, so a damaged flag
    // differs from an off one.
    case Encoding::flag: return FieldValue(bytes == "-1" ? "Y" : bytes == " 0" ? "N" : "");
    case Encoding::int16: return FieldValue(static_cast<std::int16_t>(bits));
    case Encoding::uint16: return FieldValue(static_cast<double>(bits));
    case Encoding::int32: return FieldValue(static_cast<std::int32_t>(bits));
    case Encoding::byte: return FieldValue(static_cast<std::uint8_t>(bits));
    case Encoding::pstr: {
      // The stored length may claim more than the field holds, so it is limited to the bytes after
      // it.
      const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(bytes[0]), f.width - 1);
      return FieldValue(bytes.substr(1, length));
    }
    case Encoding::mbf_single:
    case Encoding::mbf_double: return FieldValue(mbf_value(bytes));
    case Encoding::ieee_single:
    case Encoding::ieee_double: return FieldValue(ieee_value(bytes));
  }
  return {};
}

std::string shown_value(Encoding encoding, const FieldValue& value) {
  if (!holds_text(encoding)) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", value.number);
    return buf;
  }
  const std::string& text = value.text;
  // A field of blanks alone (an empty name, reserved space) is counted.
  if (text.size() >= kCountedRun && text.find_first_not_of(' ') == std::string::npos) {
    return std::to_string(text.size()) + " blanks";
  }
  // Runs of zero bytes are counted, the rest shown between quotes with bytes
  // outside 32 to 126 as \xNN: "AB" + 20 zero bytes.
  std::string out;
  // True while `out` has an opening quote without its closing one.
  bool quoted = false;
  for (std::size_t k = 0; k < text.size();) {
    // When zero bytes reach to the end the search gives npos, which min turns into the text's
    // size.
    const std::size_t run_end = std::min(text.find_first_not_of('\0', k), text.size());
    // A value made wholly of two or more zero bytes is counted even when the run is short; other
    // short runs are escaped byte by byte inside the quotes.
    if (run_end - k >= kCountedRun || (k == 0 && run_end == text.size() && run_end > 1)) {
      if (quoted) out += '"';
      quoted = false;
      if (!out.empty()) out += " + ";
      out += std::to_string(run_end - k) + (run_end - k == 1 ? " zero byte" : " zero bytes");
      k = run_end;
      continue;
    }
    if (!quoted) out += out.empty() ? "\"" : " + \"";
    quoted = true;
    const auto b = static_cast<unsigned char>(text[k++]);
    if (b >= 32 && b < 127) {
      out += static_cast<char>(b);
    } else {
      out += hex_escape(b);
    }
  }
  // Closes a quote still open; `out` is empty here only for an empty value, shown as a bare pair
  // of quotes.
  if (quoted || out.empty()) out += out.empty() ? "\"\"" : "\"";
  return out;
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
  // Short input is filled with zero bytes, not blanks; text that needs blanks is padded by `left`
  // beforehand. Replacing exactly `width` bytes keeps later fields at their offsets.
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
      // Checked before the narrowing, which is undefined for a finite value beyond the single's
      // range. Infinities and NaN pass through, as the IEEE form can hold them; the MBF cases
      // raise overflow for them.
      if (std::isfinite(value) && std::fabs(value) > FLT_MAX) throw Failure(err::overflow);
      put_raw(f, ieee_single(static_cast<float>(value)));
      break;
    case Encoding::ieee_double: put_raw(f, ieee_double(value)); break;
    default: assert(false && "not a real field");
  }
}

}  // namespace zr
