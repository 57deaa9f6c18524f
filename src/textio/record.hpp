#pragma once
// Fixed-length records: a layout names each field once (offset, width,
// encoding), and the same description serves the reader and the writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zr {

enum class Encoding {
  text,     // left-justified, blank-filled, cut to the width
  flag,     // "-1" on, " 0" off
  int16,    // 2-byte little-endian signed
  byte,     // one unsigned byte
  raw,      // bytes as they stand (bit maps, reserved space)
  mbf_single,   // 4-byte Microsoft Binary Format real
  mbf_double,   // 8-byte Microsoft Binary Format real
  ieee_single,  // 4-byte IEEE real, little-endian
  ieee_double,  // 8-byte IEEE real, little-endian
};

struct Field {
  std::size_t offset;
  std::size_t width;
  Encoding encoding;
};

// Field placement in a width: the text cut or filled with blanks.
std::string left(std::string_view text, std::size_t width);
std::string right(std::string_view text, std::size_t width);

// The bytes of one record, read and written through its layout's fields.
class Record {
 public:
  explicit Record(std::size_t length) : bytes_(length, '\0') {}
  explicit Record(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

  std::string raw(const Field& f) const;
  std::int16_t int16(const Field& f) const;
  std::uint8_t byte(const Field& f) const;

  void put_raw(const Field& f, std::string_view bytes);  // cut or zero-filled to the width
  void put_text(const Field& f, std::string_view text);  // left-justified, blank-filled
  void put_flag(const Field& f, bool on);
  void put_int16(const Field& f, std::int16_t value);
  void put_byte(const Field& f, std::uint8_t value);
  void put_real(const Field& f, double value);  // in the field's real encoding

 private:
  std::string bytes_;
};

// The 2-byte little-endian form of a signed integer.
std::string int16_le(std::int16_t value);

}  // namespace zr
