/*
 * Writes the console's fixed screens: a banner and a closing line, both padded to 80 columns
 * through centred, and a plain usage text that sets no colours of its own.
 */
#include "run/display.hpp"

#include "caller/run_context.hpp"

namespace zr {

namespace {
constexpr std::string_view kSupportNotice = "Drop files for every door, from one PCBoard-style host";
constexpr std::string_view kThanksNotice = "Thank you for using QVX Pelorix";
}  // namespace

std::string centred(std::string_view text, std::size_t width) {
  // Cutting longer text keeps the result exactly `width` long and the unsigned subtraction below
  // from wrapping.
  if (text.size() >= width) return std::string(text.substr(0, width));
  // An odd blank goes to the right: 31 characters in 74 columns get 21 before and 22 after.
  std::size_t before = (width - text.size()) / 2;
  return std::string(before, ' ') + std::string(text) + std::string(width - text.size() - before, ' ');
}

void show_banner(Console& con) {
  con.color(colour::yellow, colour::blue);
  // One corner byte, 78 blanks and another corner make 80 columns; the rows below must match.
  con.line("\xDA" + std::string(78, ' ') + "\xBF");            // corners only, no rule
  con.line("\xB3" + centred(kTitle, 78) + "\xB3");             // the title
  con.line("\xB3" + centred(kSupportNotice, 78) + "\xB3");     // the support notice
  con.line("\xC0" + std::string(78, ' ') + "\xD9");
  con.line_end();
}

void show_closing(Console& con) {
  con.color(colour::yellow, colour::blue);
  con.line_end();
  con.line_end();
  con.print("-*-" + centred(kThanksNotice, 74) + "-*-");
  // Changed only after the text, so the line itself stays yellow on blue.
  con.color(colour::blue, colour::black);
}

void show_usage(Console& con) {
  con.line(" No command line parameters where entered!");
  con.line(" They are as follows:");
  con.line_end();
  con.line(" *ZR QBBS C:\\BBS\\ C:\\BBS\\DOORS\\");
  con.line(" Where 'QBBS' is the door type you wish to run,");
  con.line(" 'C:\\BBS\\' is the path of the system and data files.");
  con.line("                               (optional except in PCB modes)");
  con.line(" 'C:\\BBS\\DOORS\\' is the path you wish the new files written to.");
  con.line("                               (optional except in PCB modes)");
  con.line_end();
}

}  // namespace zr
