// PCBOARD.DAT, 12.1 layout: 96 lines, six of them from the run.
#include "emulation/pcboard_dat12.hpp"

#include "doortypes/sysop_password.hpp"
#include "emulation/template_lines.hpp"
#include "platform/failure.hpp"

namespace zr {

namespace {

enum class From {
  text,            // the row's fixed text
  sysop_password,  // the placeholder setting, never a caller's value
  output_file,     // the output path followed by the row's file name
  directory,       // the output path without its last character
  port,            // comm_port followed by ":"
  rate,            // baud_rate, "Loca" for a local call
};

using Row = TemplateRow<From>;
using F = From;

const Row kLayout[] = {
    {F::text, "*** PCBOARD VERSION 12.1 DATA FILE ***"},  // 1 heading
    {F::text, "Sysop"},                                   // 2 sysop's name
    {F::sysop_password, ""},                              // 3 sysop's password
    {F::text, "-1"},                                      // 4
    {F::text, "0", 13},                                   // 5-17
    {F::text, "MSGS"},                                    // 18 message file
    {F::text, "CALLER"},                                  // 19 callers log
    {F::text, " "},                                       // 20 a single blank
    {F::text, "WELCOME"},                                 // 21 welcome screen
    {F::text, "NEWUSER"},                                 // 22 new-user screen
    {F::output_file, "USERS"},                            // 23 user file, as the USERS(12) writer makes it
    {F::text, "CNAMES"},                                  // 24
    {F::text, "FSEC"},                                    // 25
    {F::text, "PWRD"},                                    // 26
    {F::text, "TCAN"},                                    // 27
    {F::text, "REMOTE"},                                  // 28
    {F::text, "ANSWER"},                                  // 29
    {F::text, "NEWREG"},                                  // 30
    {F::text, "DOORS"},                                   // 31
    {F::text, "NEWS"},                                    // 32
    {F::output_file, "USERNET.DAT"},                      // 33
    {F::output_file, "DOWNLOAD.TXT"},                     // 34
    {F::text, " ", 2},                                    // 35-36 single blanks
    {F::directory, ""},                                   // 37 output folder, no trailing backslash
    {F::text, " ", 3},                                    // 38-40 single blanks
    {F::text, "30"},                                      // 41
    {F::text, "ATZ"},                                     // 42 modem reset
    {F::text, "ATM0H1"},                                  // 43 modem off-hook
    {F::port, ""},                                        // 44 serial port, "COM0:" when local
    {F::rate, ""},                                        // 45 connect rate
    {F::text, "-1"},                                      // 46
    {F::text, "00:01"},                                   // 47
    {F::text, "24:00"},                                   // 48
    {F::text, "0", 33},                                   // 49-81
    {F::text, "-1"},                                      // 82
    {F::text, "0", 7},                                    // 83-89
    {F::text, "02:30"},                                   // 90
    {F::text, "0"},                                       // 91
    {F::text, "00"},                                      // 92
    {F::text, "37"},                                      // 93
    {F::text, "0", 3},                                    // 94-96
};

}  // namespace

Output build_pcboard_dat12(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  const std::string rate = c.baud_rate == "0" ? "Loca" : c.baud_rate;
  // The folder is the output path less its last character: an empty path
  // has none to drop (the PCBoard door types need an output path).
  if (in.output_path.empty()) throw Failure(err::invalid_argument);
  const std::string directory = in.output_path.substr(0, in.output_path.size() - 1);
  const std::string password = sysop_password(in.settings, kSysopPasswordFive);

  auto value = [&](const Row& row) -> std::string {
    switch (row.source) {
      case F::text: return std::string(row.text);
      case F::sysop_password: return password;
      case F::output_file: return in.output_path + std::string(row.text);
      case F::directory: return directory;
      case F::port: return c.comm_port + ":";
      case F::rate: return rate;
    }
    return {};
  };
  return Output::text(fill_template<From>(kLayout, value));
}

}  // namespace zr
