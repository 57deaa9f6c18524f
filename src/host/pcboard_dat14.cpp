// PCBOARD.DAT, 14.0 layout: 151 lines, nearly all fixed.
#include "host/pcboard_dat14.hpp"

#include <cstdio>

#include "caller/sysop_password.hpp"
#include "writer/template_lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// Where a row's line comes from. A new value needs a case in the switch of `write_pcboard_dat14`,
// or its rows come out as empty lines. The row's own text is used for `text` and `output_file`
// alone; the other sources leave it empty.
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
    {F::text, "*** PCBoard Version 14.0 data file ***", 1, "heading"},  // 1
    {F::sysop_first_name, "", 1, "sysop's name"},  // 2
    {F::sysop_password, "", 1, "sysop's password"},  // 3
    {F::text, "-1 ", 2, "minus one and a blank"},  // 4-5
    {F::text, "110", 18, "a fixed setting 110"},  // 6-23
    {F::output_path, "", 5, "host folder: the output path"},  // 24-28
    {F::output_file, "USERS", 1, "user file USERS"},  // 29
    {F::output_file, "CALLER", 1, "callers log CALLER"},  // 30
    {F::output_file, "CNAMES", 1, "host file CNAMES"},  // 31
    {F::output_file, "PWRD", 1, "host file PWRD"},  // 32
    {F::output_file, "FSEC", 1, "host file FSEC"},  // 33
    {F::output_file, "UPSEC", 1, "host file UPSEC"},  // 34
    {F::output_file, "TCAN", 1, "host file TCAN"},  // 35
    {F::output_file, "WELCOME", 1, "welcome screen WELCOME"},  // 36
    {F::output_file, "NEWUSER", 1, "new-user screen NEWUSER"},  // 37
    {F::output_file, "CLOSED", 1, "host file CLOSED"},  // 38
    {F::output_file, "WARNING", 1, "host file WARNING"},  // 39
    {F::output_file, "EXPIRED", 1, "host file EXPIRED"},  // 40
    {F::output_file, "USERNET.DAT", 1, "host file USERNET.DAT"},  // 41
    {F::output_file, "CNFN", 1, "host file CNFN"},  // 42
    {F::output_file, "NEWASK", 1, "host file NEWASK"},  // 43
    {F::output_file, "NEWREG", 1, "host file NEWREG"},  // 44
    {F::output_file, "PCBPROT.DAT", 1, "protocol list PCBPROT.DAT"},  // 45
    {F::output_file, "DOWNLOAD.TXT", 1, "host file DOWNLOAD.TXT"},  // 46
    {F::output_file, "SCRIPT0", 1, "host file SCRIPT0"},  // 47
    {F::output_file, "ANSWER0", 1, "host file ANSWER0"},  // 48
    {F::output_file, "PCBML.DAT", 1, "host file PCBML.DAT"},  // 49
    {F::output_file, "GROUP", 1, "host file GROUP"},  // 50
    {F::text, "15", 1, "a fixed setting"},  // 51
    {F::port, "", 1, "serial port, NONE when local"},  // 52
    {F::baud_rate, "", 1, "connect rate"},  // 53
    {F::baud_locked, "", 1, "rate locked: -1, 0 or empty"},  // 54
    {F::text, "ATV1X1E0Q0", 1, "modem initialisation"},  // 55
    {F::text, "ATH1", 1, "modem off-hook"},  // 56
    {F::text, "0", 1, "a fixed setting"},  // 57
    {F::handshake_h, "", 1, "handshake H: -1"},  // 58 first handshake flag
    {F::handshake_f, "", 1, "handshake F: -1"},  // 59 second handshake flag
    {F::text, "0", 5, "a fixed setting"},  // 60-64
    {F::text, "-1", 1, "a fixed setting"},  // 65
    {F::time_of_day, "", 1, "time of day HH:MM:SS"},  // 66
    {F::time_of_day, "", 1, "time of day again"},  // 67
    {F::text, "0", 1, "a fixed setting"},  // 68
    {F::text, "-1", 1, "a fixed setting"},  // 69
    {F::text, "0", 3, "a fixed setting"},  // 70-72
    {F::text, "-1", 2, "a fixed setting"},  // 73-74
    {F::text, "0", 4, "a fixed setting"},  // 75-78
    {F::text, "-1", 1, "a fixed setting"},  // 79
    {F::text, "0", 1, "a fixed setting"},  // 80
    {F::text, "-1", 1, "a fixed setting"},  // 81
    {F::text, "0", 1, "a fixed setting"},  // 82
    {F::text, "-1", 2, "a fixed setting"},  // 83-84
    {F::text, "0", 1, "a fixed setting"},  // 85
    {F::text, "-1", 2, "a fixed setting"},  // 86-87
    {F::text, "0", 1, "a fixed setting"},  // 88
    {F::text, "5", 1, "a fixed setting"},  // 89
    {F::text, "0", 2, "a fixed setting"},  // 90-91
    {F::text, "20", 1, "a fixed setting"},  // 92
    {F::text, "5", 1, "a fixed setting"},  // 93
    {F::board_name, "", 1, "board name"},  // 94
    {F::output_file, "PCBVIEW.BAT", 1, "viewer batch file PCBVIEW.BAT"},  // 95
    {F::text, ".ZIP", 1, "archive extension"},  // 96
    {F::text, " ", 10, "a single blank"},  // 97-106 single blanks
    {F::sysop_first_name, "", 1, "sysop's name again"},  // 107
    {F::text, "X", 1, "a fixed setting"},  // 108
    {F::text, "5", 1, "a fixed setting"},  // 109
    {F::text, "50", 1, "a fixed setting"},  // 110
    {F::text, "37", 1, "a fixed setting"},  // 111
    {F::text, "0", 2, "a fixed setting"},  // 112-113
    {F::text, "00:00", 1, "a fixed time"},  // 114
    {F::text, "2", 1, "a fixed setting"},  // 115
    {F::text, "0", 2, "a fixed setting"},  // 116-117
    {F::text, "16", 1, "a fixed setting"},  // 118
    {F::text, "0", 2, "a fixed setting"},  // 119-120
    {F::text, "100", 1, "a fixed setting"},  // 121
    {F::text, "9", 1, "a fixed setting"},  // 122
    {F::text, "1", 2, "a fixed setting"},  // 123-124
    {F::text, "9", 1, "a fixed setting"},  // 125
    {F::text, "1", 1, "a fixed setting"},  // 126
    {F::text, "9", 1, "a fixed setting"},  // 127
    {F::text, "0", 1, "a fixed setting"},  // 128
    {F::text, "1", 1, "a fixed setting"},  // 129
    {F::text, "9", 4, "a fixed setting"},  // 130-133
    {F::text, "1", 1, "a fixed setting"},  // 134
    {F::text, "9", 1, "a fixed setting"},  // 135
    {F::text, "20", 1, "a fixed setting"},  // 136
    {F::text, "9", 2, "a fixed setting"},  // 137-138
    {F::text, "1", 1, "a fixed setting"},  // 139
    {F::text, "9", 3, "a fixed setting"},  // 140-142
    {F::text, "1", 1, "a fixed setting"},  // 143
    {F::text, "9", 1, "a fixed setting"},  // 144
    {F::text, "1", 2, "a fixed setting"},  // 145-146
    {F::text, "9", 2, "a fixed setting"},  // 147-148
    {F::text, "20", 1, "a fixed setting"},  // 149
    {F::text, "9", 1, "a fixed setting"},  // 150
    {F::text, "0", 1, "a fixed setting"},  // 151
};

// Pads each part to two digits, so 7:05:09 gives "07:05:09". The eight characters and the closing
// zero fit the buffer with room to spare, and `snprintf` would cut a longer text instead of
// writing past it.
std::string hh_mm_ss(const DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

// Works out the derived values once, then lets `fill_template` ask for each row's line in turn. An
// empty output path is not refused here, unlike in the 12.1 layout: the folder lines are then
// empty and the file lines hold bare names such as "USERS".
std::string write_pcboard_dat14(const WriterInput& in) {
  const CallerRecord& c = in.caller;
  // The PCBOARD.SYS reader builds the port name as "COM" and the port digit, and a local call has
  // the digit 0, so "COM0" means no serial port. A name such as "COM2" passes through unchanged.
  const std::string port = c.comm_port == "COM0" ? "NONE" : c.comm_port;
  // Put in capitals first so that "h" and "H" count alike. The whole setting is compared, not its
  // first letter, so at most one of the two flags is "-1": "f" gives "0" and "-1", and an empty or
  // other setting gives "0" for both.
  const std::string handshake = upper_ascii(c.config.handshake);
  const std::string handshake_h = handshake == "H" ? "-1" : "0";
  const std::string handshake_f = handshake == "F" ? "-1" : "0";
  const std::string password = sysop_password(in.settings, kSysopPasswordEight);
  const std::string time_of_day = hh_mm_ss(in.now);

  // Holds references to the locals above, which is sound because `fill_template` calls it before
  // this function returns. It is called once per row, not once per line: a row repeated five times
  // gets one text written five times.
  auto value = [&](const Row& row) -> std::string {
    switch (row.source) {
      case F::text: return std::string(row.text);
      case F::sysop_first_name: return c.config.sysop_first_name;
      case F::sysop_password: return password;
      case F::output_path: return in.output_path;
      // Joined without a separator, so the path has to bring its trailing backslash: "C:\DOOR\"
      // and "USERS" give "C:\DOOR\USERS".
      case F::output_file: return in.output_path + std::string(row.text);
      case F::port: return port;
      // A local call is written as its held rate "0"; this layout puts no word in its place, where
      // 12.1 writes "Loca".
      case F::baud_rate: return c.baud_rate;
      case F::baud_locked: return std::string(rate_lock_text(c.baud_locked));
      case F::handshake_h: return handshake_h;
      case F::handshake_f: return handshake_f;
      case F::time_of_day: return time_of_day;
      case F::board_name: return c.config.board_name;
    }
    // Every value of `From` returns in the switch, so this is reached only by a value outside the
    // enum.
    return {};
  };
  // `From` is named because the compiler cannot deduce it from an array passed where a span is
  // expected.
  return fill_template<From>(kLayout, value);
}

}  // namespace

// Pairs the listing with the writer over the same `kLayout`, so a changed row shows in both. The
// listing needs no caller; it is told which source marks fixed text and which marks the password.
const TemplateLayout kPcboardDat14Layout{
    [] { return template_lines<From>(kLayout, From::text, From::sysop_password); }, write_pcboard_dat14};

}  // namespace zr
