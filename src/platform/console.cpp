#include "platform/console.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "textio/cp437.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// DOS colour 0-7 to the ANSI colour index.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

bool locale_is_utf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') continue;
    std::string s(v);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s.find("utf-8") != std::string::npos || s.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace

bool quiet_requested(const char* qvxquiet) {
  if (qvxquiet == nullptr) return false;
  return upper_ascii(trim_blanks(qvxquiet)) == "Y";
}

std::string terminal_safe(std::string_view text, bool upper_half_shown) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char b : text) {
    if (b < 32 || b == 127 || (b >= 128 && b < 160 && !upper_half_shown)) {
      out += hex_escape(b);
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

void StderrLines::line(std::string_view text) {
  std::fflush(stdout);
  // The bytes go out as they are (a host path's UTF-8, a file's code page
  // 437), so the 8-bit controls are escaped too.
  std::string bytes = terminal_safe(text, false);
  bytes += ::isatty(STDERR_FILENO) != 0 ? "\r\n" : "\n";
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
  std::fflush(stderr);
}

ErrorLines& no_error_lines() {
  struct Nowhere final : ErrorLines {
    void line(std::string_view) override {}
  };
  static Nowhere nowhere;
  return nowhere;
}

void TextConsole::clear() {
  if (mode_.ansi) sink_("\x1b[2J\x1b[H");
  col_ = 1;
}

void TextConsole::emit_colour() {
  if (!mode_.colour) return;
  int fg = fg_ & 15;
  std::string seq = "\x1b[0;";
  seq += std::to_string(fg < 8 ? 30 + kAnsi[fg] : 90 + kAnsi[fg - 8]);
  seq += ';';
  seq += std::to_string(40 + kAnsi[bg_ & 7]);
  if (fg_ & 16) seq += ";5";
  seq += 'm';
  sink_(seq);
}

void TextConsole::color(int foreground) {
  fg_ = foreground;
  emit_colour();
}

void TextConsole::color(int foreground, int background) {
  fg_ = foreground;
  bg_ = background;
  emit_colour();
}

void TextConsole::column(int n) {
  if (n < 1) n = 1;
  if (mode_.ansi) {
    sink_("\x1b[" + std::to_string(n) + "G");
  } else if (n > col_) {
    sink_(std::string(static_cast<std::size_t>(n - col_), ' '));
  }
  col_ = n;
}

void TextConsole::locate(int row, int col) {
  if (mode_.ansi) {
    sink_("\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H");
    col_ = col;
    return;
  }
  // A file has no rows: the text starts on a line of its own.
  if (col_ != 1) line_end();
  column(col);
}

void TextConsole::print(std::string_view cp437) {
  if (cp437.empty()) return;
  const std::string safe = terminal_safe(cp437, mode_.utf8);
  sink_(mode_.utf8 ? cp437_to_utf8(safe) : safe);
  col_ += static_cast<int>(safe.size());
}

void TextConsole::line_end() {
  // A terminal gets its CR from us: one that a BBS program set raw hands a
  // bare LF on as "down one row" and the next line would start mid-screen.
  sink_(mode_.ansi ? "\r\n" : "\n");
  col_ = 1;
}

void TextConsole::finish() {
  if (mode_.colour) sink_("\x1b[0m");
  if (col_ != 1) line_end();
}

ConsoleMode detect_console_mode(const Environment& env) {
  ConsoleMode mode;
  mode.ansi = ::isatty(STDOUT_FILENO) != 0;
  const char* no_color = std::getenv("NO_COLOR");
  mode.colour = mode.ansi && (no_color == nullptr || *no_color == '\0');
  mode.utf8 = locale_is_utf8();
  const std::optional<std::string> quiet = env.get("QVXQUIET");
  mode.quiet = quiet_requested(quiet ? quiet->c_str() : nullptr);
  return mode;
}

namespace {
void to_stdout(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }
}  // namespace

TextConsole make_stdout_console(const Environment& env) { return TextConsole(detect_console_mode(env), to_stdout); }

TextConsole make_stdout_text() {
  const ConsoleMode detected = detect_console_mode(ProcessEnvironment());
  ConsoleMode plain;
  plain.utf8 = detected.utf8;  // QVXQUIET is for the conversion run only
  return TextConsole(plain, to_stdout);
}

}  // namespace zr
