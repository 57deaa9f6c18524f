#include "platform/console.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zr {

namespace {

// Code points of bytes 128 to 255 in code page 437.
constexpr char16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

void put_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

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

std::string cp437_to_utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      put_utf8(out, kHigh[c - 0x80]);
    }
  }
  return out;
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
  sink_(mode_.utf8 ? cp437_to_utf8(cp437) : std::string(cp437));
  col_ += static_cast<int>(cp437.size());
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

ConsoleMode detect_console_mode() {
  ConsoleMode mode;
  mode.ansi = ::isatty(STDOUT_FILENO) != 0;
  const char* no_color = std::getenv("NO_COLOR");
  mode.colour = mode.ansi && (no_color == nullptr || *no_color == '\0');
  mode.utf8 = locale_is_utf8();
  return mode;
}

TextConsole make_stdout_console() {
  return TextConsole(detect_console_mode(), [](std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  });
}

}  // namespace zr
