// MESSAGES record 1, 15.1 and 16.1 layouts.
#include "emulation/messages.hpp"

#include <array>

#include "textio/text.hpp"

namespace zr {

namespace {

// Both views point at string literals, so a code handed out from a row stays valid for the whole
// run.
struct RateCode {
  std::string_view rate;
  std::string_view code;
};

// Rates are matched as text, not by size: 14400 lies between two rows but has no code, and is not
// rounded to a neighbour.
const RateCode kRateCodes[] = {
    {"300", "-1"},
    {"1200", "-3"},
    {"2400", "-4"},
    {"9600", "-6"},
    {"19200", "-7"},
};

using In = WriterInput;
using V = FieldValue;

// Compares the stored rate exactly, without the trimming that messages_rate_code does. The rate
// code and the two local flags of the 16.1 layout share this test, so they cannot disagree within
// a record.
bool local(const In& in) { return in.caller.baud_rate == "0"; }

// The rate's code; two blanks for a local call. A remote rate without a
// code stops the run before anything is written.
V rate_code(const In& in) {
  // This test has to come before the lookup: "0" has no row in the table, so a local call would
  // otherwise end in the throw below.
  if (local(in)) return "  ";
  const auto code = messages_rate_code(in.caller.baud_rate);
  if (!code) throw UndefinedBaudRate{};
  return *code;
}

// Gives "Y" rather than the stored "-1"; the flag encoding of the field makes that conversion.
V on(const In&) { return "Y"; }
// An answer of neither counts as no graphics and gives "00", the same as a plain no.
V graphics(const In& in) { return in.caller.graphics == YesNo::yes ? "02" : "00"; }
// The host time carries no seconds, so "13:45" becomes "13:45:00", which fills the eight-byte
// field exactly.
V logon(const In& in) { return in.caller.logon_time + ":00"; }

// Appends b to a, so the shared fields keep their place ahead of those of one layout. It is
// constexpr, which lets both full tables be built at compile time, and both sizes are deduced from
// the arguments. The elements are first default-constructed and then assigned.
template <std::size_t N, std::size_t M>
constexpr std::array<BoundField<In>, N + M> join(const std::array<BoundField<In>, N>& a,
                                                 const std::array<BoundField<In>, M>& b) {
  std::array<BoundField<In>, N + M> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = a[i];
  for (std::size_t i = 0; i < M; ++i) out[N + i] = b[i];
  return out;
}

namespace m = messages_record;

// Bytes 0 to 174, alike in both layouts.
constexpr std::array<BoundField<In>, 10> kCommon = {{
    {"unused", m::unused, nothing<In>},
    {"caller's name", m::full_name, [](const In& in) -> V { return in.caller.full_name; }},
    {"flag on", m::on_159, on},
    {"page bell", m::page_bell, [](const In& in) -> V { return std::string(yes_no_text(in.caller.page_bell)); }},
    {"flag off", m::off_163, nothing<In>},
    {"printer", m::printer, [](const In& in) -> V { return std::string(yes_no_text(in.caller.printer)); }},
    {"flag on again", m::on_167, on},
    {"eight-bit line", m::eight_bit, [](const In& in) -> V { return yes_no_line(in.caller.data_bits == "8"); }},
    {"rate code, blank local", m::rate_code, rate_code},
    {"flag off again", m::off_173, nothing<In>},
}};

namespace f15 = messages15;
// These 16 fields carry on at byte 175, where kCommon ends, and run without a gap to byte 255 (252
// + 4 = 256). A changed width therefore moves every later offset. Rows bound to `nothing` supply
// no value: a text field stays blank and a flag field reads " 0". The array size must follow the
// number of rows, since a size too large would leave default-constructed entries at the end.
constexpr auto kFields15 = join(kCommon, std::array<BoundField<In>, 16>{{
    {"five blanks", f15::blanks_175, nothing<In>},
    {"graphics, 02 or 00", f15::graphics, graphics},
    {"sysop", f15::sysop, [](const In& in) -> V { return std::string(yes_no_text(in.caller.is_sysop)); }},
    {"letter A", f15::letter_a, [](const In&) -> V { return "A"; }},
    {"screen display", f15::screen, [](const In& in) -> V { return std::string(yes_no_text(in.caller.screen_display)); }},
    // cut to four: "19200" is "1920"
    {"connect rate", f15::baud_rate, [](const In& in) -> V { return in.caller.baud_rate; }},
    {"logon time HH:MM:00", f15::logon_time, logon},
    {"flag off at 199", f15::off_199, nothing<In>},
    {"0X", f15::zero_x, [](const In&) -> V { return "0X"; }},
    {"date now MM-DD-YYYY", f15::date,
     [](const In& in) -> V {
       // Month and day are padded to two digits so that, with a four-digit year, the text is ten
       // characters and fills the field.
       return two_digits(in.now.month) + "-" + two_digits(in.now.day) + "-" + std::to_string(in.now.year);
     }},
    {"time now HH:MM", f15::time, [](const In& in) -> V { return hhmm(in.now); }},
    {"flag off at 218", f15::off_218, nothing<In>},
    {"city", f15::city, [](const In& in) -> V { return in.caller.city; }},
    {"two blanks", f15::blanks_244, nothing<In>},
    {"six blanks", f15::blanks_246, nothing<In>},
    {"four blanks", f15::blanks_252, nothing<In>},
}});

namespace f16 = messages16;
// The 25 fields again cover bytes 175 to 255 (254 + 2 = 256). The rate is five bytes wide here, so
// "19200" is kept whole and the logon time starts at 192 instead of 191. Fields of the same name
// can thus differ in place or width, and a row must use the namespace of its own layout. The first
// zero takes its width from the field, giving "   0".
constexpr auto kFields16 = join(kCommon, std::array<BoundField<In>, 25>{{
    {"zero right-justified", f16::zero_175, [](const In&) -> V { return right("0", f16::zero_175.width); }},
    {"zero", f16::zero_179, [](const In&) -> V { return "0"; }},
    {"graphics, 02 or 00", f16::graphics, graphics},
    {"sysop", f16::sysop, [](const In& in) -> V { return std::string(yes_no_text(in.caller.is_sysop)); }},
    {"letter A", f16::letter_a, [](const In&) -> V { return "A"; }},
    {"screen display", f16::screen, [](const In& in) -> V { return std::string(yes_no_text(in.caller.screen_display)); }},
    {"connect rate", f16::baud_rate, [](const In& in) -> V { return in.caller.baud_rate; }},
    {"logon time HH:MM:00", f16::logon_time, logon},
    {"four blanks at 200", f16::blanks_200, nothing<In>},
    {"flag off at 204", f16::off_204, nothing<In>},
    {"blank at 206", f16::blank_206, nothing<In>},
    {"letter X", f16::letter_x, [](const In&) -> V { return "X"; }},
    {"blank at 208", f16::blank_208, nothing<In>},
    {"00", f16::zeros_209, [](const In&) -> V { return "00"; }},
    {"seven blanks", f16::blanks_211, nothing<In>},
    {"midnight", f16::midnight, [](const In&) -> V { return "00:00"; }},
    {"flag off at 223", f16::off_223, nothing<In>},
    {"eight blanks at 225", f16::blanks_225, nothing<In>},
    {"local call", f16::local, [](const In& in) -> V { return yes_no_line(local(in)); }},
    {"local call again", f16::local_again, [](const In& in) -> V { return yes_no_line(local(in)); }},
    {"eight blanks at 237", f16::blanks_237, nothing<In>},
    {"four blanks at 245", f16::blanks_245, nothing<In>},
    {"two blanks at 249", f16::blanks_249, nothing<In>},
    {"three blanks at 251", f16::blanks_251, nothing<In>},
    {"two blanks at 254", f16::blanks_254, nothing<In>},
}});

const BoundLayout<In> kLayout15{"MESSAGES(15)", m::kLength, kFields15};
const BoundLayout<In> kLayout16{"MESSAGES(16)", m::kLength, kFields16};

}  // namespace

// The trimmed copy is used only for comparing. The returned view refers to the table's literal,
// not to that local string, so it outlives the call. A rate that is empty after trimming matches
// no row.
std::optional<std::string_view> messages_rate_code(std::string_view baud_rate) {
  const std::string rate = trim_right(baud_rate);
  for (const RateCode& row : kRateCodes) {
    if (row.rate == rate) return row.code;
  }
  // Having no code is reported, not thrown, here; rate_code turns it into UndefinedBaudRate.
  return std::nullopt;
}

// Returns a reference to the single file-level object, so the caller may keep it but does not own
// it.
const BoundLayout<WriterInput>& messages15_layout() { return kLayout15; }
const BoundLayout<WriterInput>& messages16_layout() { return kLayout16; }


}  // namespace zr
