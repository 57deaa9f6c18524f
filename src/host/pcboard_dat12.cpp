// PCBOARD.DAT, 12.1 layout: 96 lines, six of them from the run.
#include "host/pcboard_dat12.hpp"

#include "caller/sysop_password.hpp"
#include "writer/template_lines.hpp"
#include "textio/failure.hpp"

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
    {F::text, "*** PCBOARD VERSION 12.1 DATA FILE ***", 1, "heading"},  // 1
    {F::text, "Sysop", 1, "sysop's name"},  // 2
    {F::sysop_password, "", 1, "sysop's password"},  // 3
    {F::text, "-1", 1, "a fixed setting"},  // 4
    {F::text, "0", 13, "a fixed setting"},  // 5-17
    {F::text, "MSGS", 1, "message file MSGS"},  // 18
    {F::text, "CALLER", 1, "callers log CALLER"},  // 19
    {F::text, " ", 1, "a single blank"},  // 20
    {F::text, "WELCOME", 1, "welcome screen WELCOME"},  // 21
    {F::text, "NEWUSER", 1, "new-user screen NEWUSER"},  // 22
    {F::output_file, "USERS", 1, "user file USERS"},  // 23
    {F::text, "CNAMES", 1, "host file CNAMES"},  // 24
    {F::text, "FSEC", 1, "host file FSEC"},  // 25
    {F::text, "PWRD", 1, "host file PWRD"},  // 26
    {F::text, "TCAN", 1, "host file TCAN"},  // 27
    {F::text, "REMOTE", 1, "host file REMOTE"},  // 28
    {F::text, "ANSWER", 1, "host file ANSWER"},  // 29
    {F::text, "NEWREG", 1, "host file NEWREG"},  // 30
    {F::text, "DOORS", 1, "host file DOORS"},  // 31
    {F::text, "NEWS", 1, "host file NEWS"},  // 32
    {F::output_file, "USERNET.DAT", 1, "host file USERNET.DAT"},  // 33
    {F::output_file, "DOWNLOAD.TXT", 1, "host file DOWNLOAD.TXT"},  // 34
    {F::text, " ", 2, "a single blank"},  // 35-36 single blanks
    {F::directory, "", 1, "output folder, no backslash at its end"},  // 37
    {F::text, " ", 3, "a single blank"},  // 38-40 single blanks
    {F::text, "30", 1, "a fixed setting"},  // 41
    {F::text, "ATZ", 1, "modem reset"},  // 42
    {F::text, "ATM0H1", 1, "modem off-hook"},  // 43
    {F::port, "", 1, "serial port and a colon"},  // 44
    {F::rate, "", 1, "connect rate, Loca when local"},  // 45
    {F::text, "-1", 1, "a fixed setting"},  // 46
    {F::text, "00:01", 1, "a fixed time"},  // 47
    {F::text, "24:00", 1, "a fixed time"},  // 48
    {F::text, "0", 33, "a fixed setting"},  // 49-81
    {F::text, "-1", 1, "a fixed setting"},  // 82
    {F::text, "0", 7, "a fixed setting"},  // 83-89
    {F::text, "02:30", 1, "a fixed time"},  // 90
    {F::text, "0", 1, "a fixed setting"},  // 91
    {F::text, "00", 1, "a fixed setting"},  // 92
    {F::text, "37", 1, "a fixed setting"},  // 93
    {F::text, "0", 3, "a fixed setting"},  // 94-96
};

std::string write_pcboard_dat12(const WriterInput& in) {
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
  return fill_template<From>(kLayout, value);
}

}  // namespace

const TemplateLayout kPcboardDat12Layout{
    [] { return template_lines<From>(kLayout, From::text, From::sysop_password); }, write_pcboard_dat12};

}  // namespace zr
