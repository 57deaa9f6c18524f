#include "run/failure_report.hpp"

#include <cstdio>

#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

std::string failure_message(const Failure& f, std::string_view section) {
  if (!f.message().empty()) return f.message();
  std::string number = printed_integer(f.error_number());
  number.pop_back();  // the sign position stays, the trailing blank goes
  return "ERROR # " + number + " in sub " + std::string(section) + " .";
}

Centring centre_in_box(std::size_t length) {
  int l = static_cast<int>(length);
  int p = half_even_div2(80 - l);
  return {p - 1, 80 - l - p - 1};
}

bool append_error_log(RunContext& ctx, std::string_view message) {
  try {
    std::string folder = ctx.paths.complete(ctx.settings.error_folder);
    DateTime t = ctx.os.clock.now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d  %02d:%02d:%02d  ", t.month % 100, t.day % 100,
                  t.year % 10000, t.hour % 100, t.minute % 100, t.second % 100);
    ctx.os.files.append(folder + "ERRORS.QVX", TextLines().add(std::string(stamp) + std::string(message)).bytes());
    return true;
  } catch (const Failure&) {
    return false;
  }
}

void report_failure(RunContext& ctx, const Failure& failure) {
  Console& con = ctx.os.console;
  const std::string message = failure_message(failure, ctx.section);
  const int box = colour::light_red + colour::blink;

  con.color(box);
  con.locate(12, 1);
  con.line_end();
  con.line("\xDA" + std::string(78, '\xC4') + "\xBF");
  con.print("\xB3");
  con.color(colour::yellow);
  con.print("    An Error Has Occured... An Error Has Occured... An Error Has Occured...   ");
  con.color(box);
  con.line("\xB3");
  Centring c = centre_in_box(message.size());
  con.print("\xB3" + std::string(static_cast<std::size_t>(c.before > 0 ? c.before : 0), ' '));
  con.color(colour::yellow);
  con.print(message);
  con.color(box);
  con.line(std::string(static_cast<std::size_t>(c.after > 0 ? c.after : 0), ' ') + "\xB3");
  con.line("\xC0" + std::string(78, '\xC4') + "\xD9");
  con.line_end();

  if (!append_error_log(ctx, message)) {
    con.line("The failure could not be written to the error log ERRORS.QVX.");
  }
  ctx.settings.exit_code = 1;
}

}  // namespace zr
