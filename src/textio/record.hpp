#pragma once
// Fixed-length records: a layout names each field once (offset, width,
// encoding), and the same description serves the reader and the writer.
// A bound layout goes one step further: each field also carries its label
// and the one place its value comes from and goes to, so that the writer,
// the reader and an explanation of a file all walk the same rows.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

enum class Encoding {
  text,     // left-justified, blank-filled, cut to the width
  flag,     // "-1" on, " 0" off
  int16,    // 2-byte little-endian signed
  uint16,   // 2-byte little-endian unsigned
  int32,    // 4-byte little-endian signed
  byte,     // one unsigned byte
  pstr,     // length byte, then the text cut to width - 1, zero-filled
  raw,      // bytes as they stand (bit maps, reserved space), zero-filled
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

// Whether the encoding holds a text (text, flag, pstr, raw) or a number.
bool holds_text(Encoding encoding);

// Whether the field is as wide as its encoding requires (2 for a flag or a
// 16-bit integer, 4 for a 32-bit one or a single, ...; 2 at least for a
// Pascal string).
bool width_fits(const Field& field);

// What a field holds before its encoding turns it into bytes: a text for the
// text encodings, a number for the others. A flag is on for the text "Y";
// read back, it is "Y" for "-1", "N" for " 0" and empty for anything else.
struct FieldValue {
  std::string text;
  double number = 0;

  FieldValue() = default;
  FieldValue(std::string t) : text(std::move(t)) {}
  FieldValue(std::string_view t) : text(t) {}
  FieldValue(const char* t) : text(t) {}
  FieldValue(double n) : number(n) {}
  FieldValue(std::int32_t n) : number(n) {}
  FieldValue(std::int16_t n) : number(n) {}
  FieldValue(std::uint8_t n) : number(n) {}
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

  // The value in the field's own encoding. A number the encoding cannot hold
  // raises Failure: error 6 for the integers and reals (a 16-bit field takes
  // -32768 to 65535, signed or unsigned, as its low 16 bits), error 5 for a
  // byte outside 0 to 255.
  void put(const Field& f, const FieldValue& value);
  // The field read back through its encoding.
  FieldValue get(const Field& f) const;

  std::string raw(const Field& f) const;
  std::int16_t int16(const Field& f) const;
  std::uint8_t byte(const Field& f) const;

  void put_raw(const Field& f, std::string_view bytes);  // cut or zero-filled to the width
  // Bytes placed as a text field holds them, whatever the field's encoding
  // (a test planting a host's bytes, a template).
  void put_text(const Field& f, std::string_view text);
  void put_flag(const Field& f, bool on);
  void put_int16(const Field& f, std::int16_t value);
  void put_byte(const Field& f, std::uint8_t value);
  void put_real(const Field& f, double value);  // in the field's real encoding

 private:
  std::string bytes_;
};

// The low `length` bytes of a whole number, least significant first, and
// the number such bytes hold.
std::string little_endian(std::uint64_t bits, std::size_t length);
std::uint64_t little_endian_value(std::string_view bytes);

// The 2-byte little-endian form of a signed integer.
std::string int16_le(std::int16_t value);

// A field value as an explanation shows it: a text in double quotes with
// bytes outside 32 to 126 as \xNN, a number in decimal. A run of
// kCountedRun or more zero bytes is counted ("92 zero bytes", between the
// quoted parts around it), and so is a field of blanks alone ("25 blanks"):
// reserved space reads at a glance.
inline constexpr std::size_t kCountedRun = 4;
std::string shown_value(Encoding encoding, const FieldValue& value);

// One field of a layout bound to the record it describes (`Source`, the
// caller record): its label, its place, what a writer puts there and what a
// reader makes of it. Constant fields have a value that ignores the source;
// fields no reader takes in have no `take`.
template <class Source>
struct BoundField {
  std::string_view label;
  Field field;
  FieldValue (*value)(const Source&);
  void (*take)(const FieldValue&, Source&) = nullptr;
  bool secret = false;  // a password: an explanation never shows it
};

inline constexpr bool kSecret = true;

template <class Source>
struct BoundLayout {
  std::string_view name;  // the output kind it answers ("PCBOARD.SYS(14)"), or the file it describes
  std::size_t length;     // bytes in one record
  std::span<const BoundField<Source>> fields;  // in offset order, covering the record
  // What a reader takes from several fields at once, after the fields' own
  // takes; none: nothing.
  void (*take_whole)(const Record& record, Source& target) = nullptr;
};

// The record a writer makes of `source`.
template <class Source>
Record write_record(const BoundLayout<Source>& layout, const Source& source) {
  Record r(layout.length);
  for (const BoundField<Source>& f : layout.fields) r.put(f.field, f.value(source));
  return r;
}

// What a reader takes from `record` into `target`, field by field in offset
// order (a field may build on what an earlier one took).
template <class Source>
void read_record(const BoundLayout<Source>& layout, const Record& record, Source& target) {
  for (const BoundField<Source>& f : layout.fields) {
    if (f.take) f.take(record.get(f.field), target);
  }
  if (layout.take_whole) layout.take_whole(record, target);
}

// One line of an explanation: where a field lies, its label and its value.
struct ExplainedField {
  std::size_t offset;
  std::size_t width;
  std::string_view label;
  std::string value;  // as shown_value gives it
  bool secret = false;  // a password, never shown
};

// The value of a field that a short file does not reach.
inline constexpr std::string_view kPastTheEnd = "(past the end of the file)";

template <class Source>
std::vector<ExplainedField> explain_record(const BoundLayout<Source>& layout, const Record& record) {
  std::vector<ExplainedField> rows;
  for (const BoundField<Source>& f : layout.fields) {
    const bool whole = f.field.offset + f.field.width <= record.size();
    rows.push_back({f.field.offset, f.field.width, f.label,
                    whole ? shown_value(f.field.encoding, record.get(f.field)) : std::string(kPastTheEnd), f.secret});
  }
  return rows;
}

// Whether the fields lie in offset order and cover the record from its first
// byte to its last, without a gap or an overlap, each as wide as its
// encoding requires.
template <class Source>
bool covers_record(const BoundLayout<Source>& layout) {
  std::size_t next = 0;
  for (const BoundField<Source>& f : layout.fields) {
    if (f.field.offset != next || f.value == nullptr || !width_fits(f.field)) return false;
    next += f.field.width;
  }
  return next == layout.length;
}

// The value function of a field that holds nothing: blanks in a text field,
// zeros in the others.
template <class Source>
FieldValue nothing(const Source&) {
  return {};
}

}  // namespace zr
