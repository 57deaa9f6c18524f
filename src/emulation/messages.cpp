// MESSAGES record 1, 15.1 and 16.1 layouts.
#include "emulation/messages.hpp"

#include "doortypes/dispatch.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

struct RateCode {
  std::string_view rate;
  std::string_view code;
};

const RateCode kRateCodes[] = {
    {"300", "-1"},
    {"1200", "-3"},
    {"2400", "-4"},
    {"9600", "-6"},
    {"19200", "-7"},
};

enum class Layout { v15, v16 };

Output messages(const WriterInput& in, Layout layout) {
  const CallerRecord& c = in.caller;
  const bool local = c.baud_rate == "0";
  std::string rate_code = "  ";
  if (!local) {
    const auto code = messages_rate_code(c.baud_rate);
    if (!code) throw UndefinedBaudRate{};
    rate_code = *code;
  }

  namespace m = messages_record;
  Record r(m::kLength);
  r.put_text(m::unused, "");
  r.put_text(m::full_name, c.full_name);
  r.put_flag(m::on_159, true);
  r.put_flag(m::page_bell, c.page_bell == "Y");
  r.put_flag(m::off_163, false);
  r.put_flag(m::printer, c.printer == "Y");
  r.put_flag(m::on_167, true);
  r.put_flag(m::eight_bit, c.data_bits == "8");
  r.put_text(m::rate_code, rate_code);
  r.put_flag(m::off_173, false);

  const std::string graphics = c.graphics == "Y" ? "02" : "00";
  const std::string logon = c.logon_time + ":00";
  if (layout == Layout::v15) {
    namespace f = messages15;
    const DateTime& t = in.now;
    r.put_text(f::blanks_175, "");
    r.put_text(f::graphics, graphics);
    r.put_flag(f::sysop, c.is_sysop == "Y");
    r.put_text(f::letter_a, "A");
    r.put_flag(f::screen, c.screen_display == "Y");
    r.put_text(f::baud_rate, c.baud_rate);
    r.put_text(f::logon_time, logon);
    r.put_flag(f::off_199, false);
    r.put_text(f::zero_x, "0X");
    r.put_text(f::date, two_digits(t.month) + "-" + two_digits(t.day) + "-" + std::to_string(t.year));
    r.put_text(f::time, hhmm(t));
    r.put_flag(f::off_218, false);
    r.put_text(f::city, c.city);
    r.put_text(f::blanks_244, "");
    r.put_text(f::blanks_246, "");
    r.put_text(f::blanks_252, "");
  } else {
    namespace f = messages16;
    r.put_text(f::zero_175, right("0", f::zero_175.width));
    r.put_text(f::zero_179, "0");
    r.put_text(f::graphics, graphics);
    r.put_flag(f::sysop, c.is_sysop == "Y");
    r.put_text(f::letter_a, "A");
    r.put_flag(f::screen, c.screen_display == "Y");
    r.put_text(f::baud_rate, c.baud_rate);
    r.put_text(f::logon_time, logon);
    r.put_text(f::blanks_200, "");
    r.put_flag(f::off_204, false);
    r.put_text(f::blank_206, "");
    r.put_text(f::letter_x, "X");
    r.put_text(f::blank_208, "");
    r.put_text(f::zeros_209, "00");
    r.put_text(f::blanks_211, "");
    r.put_text(f::midnight, "00:00");
    r.put_flag(f::off_223, false);
    r.put_text(f::blanks_225, "");
    r.put_flag(f::local, local);
    r.put_flag(f::local_again, local);
    r.put_text(f::blanks_237, "");
    r.put_text(f::blanks_245, "");
    r.put_text(f::blanks_249, "");
    r.put_text(f::blanks_251, "");
    r.put_text(f::blanks_254, "");
  }
  return Output::record(0, r.bytes());
}

}  // namespace

std::optional<std::string_view> messages_rate_code(std::string_view baud_rate) {
  const std::string rate = trim_right(baud_rate);
  for (const RateCode& row : kRateCodes) {
    if (row.rate == rate) return row.code;
  }
  return std::nullopt;
}

Output build_messages15(const WriterInput& in) { return messages(in, Layout::v15); }
Output build_messages16(const WriterInput& in) { return messages(in, Layout::v16); }

}  // namespace zr
