#pragma once
// The 80-column colour text console. Texts are code page 437 bytes; colours
// are the 16 DOS text colours by number, 16 added for blinking.
#include <functional>
#include <string>
#include <string_view>

#include "platform/environment.hpp"

namespace zr {

// The 16 DOS text colours the console uses, 16 added for blinking.
namespace colour {
inline constexpr int black = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int grey = 7;
inline constexpr int light_red = 12;
inline constexpr int yellow = 14;
inline constexpr int blink = 16;
}  // namespace colour

// Headings start at column 13, details at column 18.
inline constexpr int kHeadingColumn = 13;
inline constexpr int kDetailColumn = 18;

class Console {
 public:
  virtual ~Console() = default;
  virtual void clear() = 0;
  virtual void color(int foreground) = 0;
  virtual void color(int foreground, int background) = 0;
  // Cursor to column n (from 1) of the current row.
  virtual void column(int n) = 0;
  // Cursor to row and column (from 1).
  virtual void locate(int row, int col) = 0;
  virtual void print(std::string_view cp437) = 0;
  virtual void line_end() = 0;
  // After the last console action: the terminal's attributes are reset.
  virtual void finish() = 0;

  void line(std::string_view cp437) {
    print(cp437);
    line_end();
  }
};

// How a TextConsole draws.
struct ConsoleMode {
  bool ansi = false;    // a terminal: escape sequences for cursor and screen
  bool colour = false;  // colour escapes (a terminal without NO_COLOR)
  bool utf8 = false;    // code page 437 shown as UTF-8
  bool quiet = false;   // QVXQUIET: nothing is written at all
};

// The console as a stream of bytes. On a terminal it draws with ANSI escapes
// and ends lines with CR LF (whatever the terminal's output processing);
// elsewhere (a BBS logging the run into a file) it writes plain lines ending
// in LF, a column move pads with blanks, and no escape sequence is written.
class TextConsole final : public Console {
 public:
  using Sink = std::function<void(std::string_view)>;
  TextConsole(ConsoleMode mode, Sink sink)
      : mode_(mode), sink_(mode.quiet ? Sink([](std::string_view) {}) : std::move(sink)) {}

  void clear() override;
  void color(int foreground) override;
  void color(int foreground, int background) override;
  void column(int n) override;
  void locate(int row, int col) override;
  void print(std::string_view cp437) override;
  void line_end() override;
  void finish() override;

 private:
  void emit_colour();
  ConsoleMode mode_;
  Sink sink_;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
};

// The console of this process: standard output, its mode read from the
// terminal and the environment (NO_COLOR, QVXQUIET, the locale).
ConsoleMode detect_console_mode(const Environment& env);
TextConsole make_stdout_console(const Environment& env);
// The same, plain: no escapes, whatever standard output is (help, checks,
// explanations), UTF-8 as the locale asks. Never silent: QVXQUIET keeps a
// conversion run off the caller's line, but a sysop who types --help,
// --check or --explain at a shell asked for that output.
TextConsole make_stdout_text();

// QVXQUIET=Y, compared without case or surrounding blanks: a board whose
// door output is the caller's line gets nothing on standard output from a
// conversion run (its usage screen included).
bool quiet_requested(const char* qvxquiet);

// Text as it may reach a terminal: every byte a terminal could act on is
// written as \xNN, so a text that came from a file, a path or the command
// line cannot retitle, clear or query the sysop's terminal. Those are the
// controls (0 to 31, and 127) and the 8-bit controls 128 to 159, unless
// `upper_half_shown` says the text goes on as code page 437 turned into
// UTF-8 (where they are letters). The console and the standard-error lines
// both write through it, and nothing else writes to the terminal.
std::string terminal_safe(std::string_view text, bool upper_half_shown);

// The sysop's lines on standard error ("zr: cannot open ..."), one per
// failure; kept apart from the console, which may be the caller's line or
// be sent nowhere.
class ErrorLines {
 public:
  virtual ~ErrorLines() = default;
  virtual void line(std::string_view text) = 0;
};

// Standard error of this process: standard output is flushed first, so a
// batch file that sends both into one file reads them in order; on a
// terminal a line ends in CR LF, like the console's.
class StderrLines final : public ErrorLines {
 public:
  void line(std::string_view text) override;
};

// Lines that go nowhere, for runs that have no standard error.
ErrorLines& no_error_lines();

}  // namespace zr
