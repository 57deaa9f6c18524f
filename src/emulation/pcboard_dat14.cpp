// PCBOARD.DAT, 14.0 layout: 151 lines, nearly all fixed.
#include "emulation/pcboard_dat14.hpp"

#include <cstdio>

#include "doortypes/sysop_password.hpp"
#include "emulation/template_lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// Tells the builder where a row's line comes from. Only `text` and `output_file` use the row's own
// text; rows of the other kinds leave it empty. A new enumerator also needs a case in the switch
// of build_pcboard_dat14, or its rows come out as empty text.
enum class From {
  text,              // the row's fixed text
  sysop_first_name,  // ZR.DAT line 2 as read
  sysop_password,    // the placeholder setting, never a caller's value
  output_path,       // the output path, trailing backslash included
  output_file,       // the output path followed by the row's file name
  port,              // comm_port, "NONE" for COM0
  baud_rate,         // connect rate, "2400" without the padding
  baud_locked,       // "-1", "0" or empty
  handshake_h,       // "-1" for handshake H (either case), else "0"
  handshake_f,       // "-1" for handshake F (either case), else "0"
  time_of_day,       // HH:MM:SS
  board_name,        // ZR.DAT line 1 as read
};

using Row = TemplateRow<From>;
using F = From;

const Row kLayout[] = {
    {F::text, "*** PCBoard Version 14.0 data file ***"},  // 1 heading
    {F::sysop_first_name, ""},                            // 2 sysop's name
    {F::sysop_password, ""},                              // 3 sysop's password
    {F::text, "-1 ", 2},                                  // 4-5 minus one with a trailing blank
    {F::text, "110", 18},                                 // 6-23
    {F::output_path, "", 5},                              // 24-28 host folders: the output path
    {F::output_file, "USERS"},                            // 29 user file, as the USERS(14) writer makes it
    {F::output_file, "CALLER"},                           // 30 callers log
    {F::output_file, "CNAMES"},                           // 31
    {F::output_file, "PWRD"},                             // 32
    {F::output_file, "FSEC"},                             // 33
    {F::output_file, "UPSEC"},                            // 34
    {F::output_file, "TCAN"},                             // 35
    {F::output_file, "WELCOME"},                          // 36 welcome screen
    {F::output_file, "NEWUSER"},                          // 37 new-user screen
    {F::output_file, "CLOSED"},                           // 38
    {F::output_file, "WARNING"},                          // 39
    {F::output_file, "EXPIRED"},                          // 40
    {F::output_file, "USERNET.DAT"},                      // 41
    {F::output_file, "CNFN"},                             // 42
    {F::output_file, "NEWASK"},                           // 43
    {F::output_file, "NEWREG"},                           // 44
    {F::output_file, "PCBPROT.DAT"},                      // 45 protocol list
    {F::output_file, "DOWNLOAD.TXT"},                     // 46
    {F::output_file, "SCRIPT0"},                          // 47
    {F::output_file, "ANSWER0"},                          // 48
    {F::output_file, "PCBML.DAT"},                        // 49
    {F::output_file, "GROUP"},                            // 50
    {F::text, "15"},                                      // 51
    {F::port, ""},                                        // 52 serial port, "NONE" when local
    {F::baud_rate, ""},                                   // 53 connect rate
    {F::baud_locked, ""},                                 // 54 rate locked
    {F::text, "ATV1X1E0Q0"},                              // 55 modem initialisation
    {F::text, "ATH1"},                                    // 56 modem off-hook
    {F::text, "0"},                                       // 57
    {F::handshake_h, ""},                                 // 58 first handshake flag
    {F::handshake_f, ""},                                 // 59 second handshake flag
    {F::text, "0", 5},                                    // 60-64
    {F::text, "-1"},                                      // 65
    {F::time_of_day, ""},                                 // 66 time of day
    {F::time_of_day, ""},                                 // 67 time of day again
    {F::text, "0"},                                       // 68
    {F::text, "-1"},                                      // 69
    {F::text, "0", 3},                                    // 70-72
    {F::text, "-1", 2},                                   // 73-74
    {F::text, "0", 4},                                    // 75-78
    {F::text, "-1"},                                      // 79
    {F::text, "0"},                                       // 80
    {F::text, "-1"},                                      // 81
    {F::text, "0"},                                       // 82
    {F::text, "-1", 2},                                   // 83-84
    {F::text, "0"},                                       // 85
    {F::text, "-1", 2},                                   // 86-87
    {F::text, "0"},                                       // 88
    {F::text, "5"},                                       // 89
    {F::text, "0", 2},                                    // 90-91
    {F::text, "20"},                                      // 92
    {F::text, "5"},                                       // 93
    {F::board_name, ""},                                  // 94 board name
    {F::output_file, "PCBVIEW.BAT"},                      // 95 viewer batch file
    {F::text, ".ZIP"},                                    // 96 archive extension
    {F::text, " ", 10},                                   // 97-106 single blanks
    {F::sysop_first_name, ""},                            // 107 sysop's name again
    {F::text, "X"},                                       // 108
    {F::text, "5"},                                       // 109
    {F::text, "50"},                                      // 110
    {F::text, "37"},                                      // 111
    {F::text, "0", 2},                                    // 112-113
    {F::text, "00:00"},                                   // 114
    {F::text, "2"},                                       // 115
    {F::text, "0", 2},                                    // 116-117
    {F::text, "16"},                                      // 118
    {F::text, "0", 2},                                    // 119-120
    {F::text, "100"},                                     // 121
    {F::text, "9"},                                       // 122
    {F::text, "1", 2},                                    // 123-124
    {F::text, "9"},                                       // 125
    {F::text, "1"},                                       // 126
    {F::text, "9"},                                       // 127
    {F::text, "0"},                                       // 128
    {F::text, "1"},                                       // 129
    {F::text, "9", 4},                                    // 130-133
    {F::text, "1"},                                       // 134
    {F::text, "9"},                                       // 135
    {F::text, "20"},                                      // 136
    {F::text, "9", 2},                                    // 137-138
    {F::text, "1"},                                       // 139
    {F::text, "9", 3},                                    // 140-142
    {F::text, "1"},                                       // 143
    {F::text, "9"},                                       // 144
    {F::text, "1", 2},                                    // 145-146
    {F::text, "9", 2},                                    // 147-148
    {F::text, "20"},                                      // 149
    {F::text, "9"},                                       // 150
    {F::text, "0"},                                       // 151
};

// Each part is padded to two digits, so 9:05:03 gives "09:05:03". That takes eight characters and
// a terminator, well within the 16 bytes, and snprintf would cut longer output rather than write
// past the end.
std::string hh_mm_ss(const DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

// Works in two stages: the values that need deriving are computed once up front, then
// fill_template walks kLayout and asks the lambda for the text of a row. Unlike the 12.1 builder,
// this one accepts an empty output path, and the file rows then hold bare names such as "USERS".
Output build_pcboard_dat14(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  // Only the exact text "COM0" is replaced; "COM2", or an empty port, is written as it stands.
  const std::string port = c.comm_port == "COM0" ? "NONE" : c.comm_port;
  const std::string handshake = upper_ascii(c.config.handshake);
  const std::string handshake_h = handshake == "H" ? "-1" : "0";
  const std::string handshake_f = handshake == "F" ? "-1" : "0";
  const std::string password = sysop_password(in.settings, kSysopPasswordEight);
  const std::string time_of_day = hh_mm_ss(in.now);

  // Captures by reference, so it may be used only while this call's locals exist. The stated
  // return type is needed because the branches yield different things, some stored strings and
  // some temporaries; each result is returned as a string of its own.
  auto value = [&](const Row& row) -> std::string {
    // There is no default label, which lets a compiler that checks enum switches point out an
    // enumerator left without a case.
    switch (row.source) {
      case F::text: return std::string(row.text);
      case F::sysop_first_name: return c.config.sysop_first_name;
      case F::sysop_password: return password;
      case F::output_path: return in.output_path;
      // Plain joining adds no separator, so the path must already end in one: "C:\OUT\" and
      // "USERS" give "C:\OUT\USERS", while "C:\OUT" would give "C:\OUTUSERS".
      case F::output_file: return in.output_path + std::string(row.text);
      case F::port: return port;
      // Passed on as stored. A local call's "0" is written as "0", with no substitute word like
      // the "Loca" of the 12.1 layout.
      case F::baud_rate: return c.baud_rate;
      // Not normalised to a flag as the handshakes are: an empty value stays empty and does not
      // become "0".
      case F::baud_locked: return c.baud_locked;
      case F::handshake_h: return handshake_h;
      case F::handshake_f: return handshake_f;
      case F::time_of_day: return time_of_day;
      case F::board_name: return c.config.board_name;
    }
    // Reached only if a row holds a value outside the enumerators; it gives every path a return
    // value, here empty text.
    return {};
  };
  // Has to come after all the values above are set, because the lambda reads them while the
  // template is being filled.
  return Output::text(fill_template<From>(kLayout, value));
}

}  // namespace zr
