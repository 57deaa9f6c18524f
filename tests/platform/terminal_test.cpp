// The console in a real terminal: the built zr runs on a pseudo-terminal with
// a UTF-8 locale, and a small 80x25 screen model replays what it drew (the few
// sequences the console emits: SGR colours, cursor to a column, cursor to a
// row and column, clear screen; CR and LF as the terminal's line discipline
// hands them on). The same run piped into a file must give plain lines with
// the same texts and columns.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "support/harness.hpp"

namespace zr {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// ---- the terminal

// How the terminal's line discipline treats output: as a shell leaves it
// (LF handed on as CR LF), or without output processing, as a full-screen
// BBS program that set the terminal raw leaves it.
enum class Output { cooked, raw };

// zr as a session leader on a fresh pseudo-terminal of 80x25: every byte it
// wrote, as the terminal receives it.
test::ProcessResult run_on_terminal(const std::vector<std::string>& args,
                                    const std::map<std::string, std::string>& env, const fs::path& cwd,
                                    Output output = Output::cooked) {
  test::ProcessResult result;
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return result;
  }
  const std::string slave_name = ::ptsname(master);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ::ioctl(master, TIOCSWINSZ, &size);

  std::vector<std::string> envs;
  for (const auto& [k, v] : env) envs.push_back(k + "=" + v);
  if (env.count("QVXCONF") == 0) envs.push_back("QVXCONF=");  // no configuration file of the machine's
  std::vector<std::string> argv_s{ZR_BINARY};
  argv_s.insert(argv_s.end(), args.begin(), args.end());

  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    int slave = ::open(slave_name.c_str(), O_RDWR);  // the controlling terminal
    if (slave < 0) ::_exit(126);
    if (output == Output::raw) {
      termios t{};
      ::tcgetattr(slave, &t);
      t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
      ::tcsetattr(slave, TCSANOW, &t);
    }
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::dup2(slave, STDERR_FILENO);
    ::close(slave);
    ::close(master);
    if (::chdir(cwd.c_str()) != 0) ::_exit(127);
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (auto& a : argv_s) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execve(ZR_BINARY, argv.data(), envp.data());
    ::_exit(127);
  }

  // Read until the slave side is gone (EIO); a run that never ends is killed
  // so that the test fails instead of hanging.
  char buf[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    int ready = ::poll(&p, 1, 30000);
    if (ready == 0) {
      ADD_FAILURE() << "zr did not finish on the terminal";
      ::kill(pid, SIGKILL);
      break;
    }
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n > 0) {
      result.out.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO: every byte has been read
    }
  }
  ::close(master);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// ---- the screen model

// Terminal colours as SGR numbers.
namespace sgr {
constexpr int default_fg = 39, default_bg = 49;
constexpr int black_bg = 40, blue_bg = 44;
constexpr int green = 32, brown = 33, magenta = 35, cyan = 36, grey = 37;
constexpr int light_red = 91, yellow = 93;
}  // namespace sgr

struct Attr {
  int fg = sgr::default_fg;
  int bg = sgr::default_bg;
  bool blink = false;
  bool operator==(const Attr&) const = default;
};

struct Cell {
  char32_t ch = U' ';
  Attr attr;
};

std::string utf8(char32_t cp) {
  std::string out;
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
  return out;
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// An 80x25 terminal with deferred wrap (a character in column 80 leaves the
// cursor there until the next character) and scrolling; rows that scroll off
// the top are kept, so the whole picture can be read as a transcript.
class Screen {
 public:
  static constexpr int kRows = 25, kCols = 80;

  explicit Screen(const std::string& bytes) : grid_(kRows, std::vector<Cell>(kCols)) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }

  // Row r (from 1) of the screen as it stands at the end.
  const std::vector<Cell>& row(int r) const { return grid_[static_cast<std::size_t>(r - 1)]; }
  std::string row_text(int r) const { return text(row(r)); }
  // Every row that was ever drawn: the scrolled-off ones, then the screen.
  std::vector<std::vector<Cell>> transcript() const {
    std::vector<std::vector<Cell>> all(history_.begin(), history_.end());
    all.insert(all.end(), grid_.begin(), grid_.end());
    return all;
  }
  static std::string text(const std::vector<Cell>& cells) {
    std::string s;
    for (const Cell& c : cells) s += utf8(c.ch);
    return s;
  }

  const std::vector<std::string>& escapes() const { return escapes_; }
  // Anything the model does not know: a sequence, a control byte, bad UTF-8.
  const std::vector<std::string>& faults() const { return faults_; }
  // What was printed after the last escape sequence.
  const std::string& printed_after_last_escape() const { return after_last_escape_; }
  Attr attr() const { return attr_; }
  int cursor_row() const { return row_; }

 private:
  std::size_t step(const std::string& b, std::size_t i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1B) return escape(b, i);
    if (c == '\r') {
      col_ = 1;
      pending_wrap_ = false;
      return i + 1;
    }
    if (c == '\n') {
      line_feed();
      return i + 1;
    }
    if (c < 0x20 || c == 0x7F) {
      faults_.push_back("control byte " + std::to_string(c));
      return i + 1;
    }
    // One UTF-8 character, strictly decoded.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < b.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(b[i + static_cast<std::size_t>(k)]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      faults_.push_back("bad UTF-8 at byte " + std::to_string(i));
      put(U'\uFFFD');
      return i + 1;
    }
    put(cp);
    after_last_escape_ += utf8(cp);
    return i + 1 + static_cast<std::size_t>(extra);
  }

  std::size_t escape(const std::string& b, std::size_t i) {
    if (i + 1 >= b.size() || b[i + 1] != '[') {
      faults_.push_back("escape without [");
      return i + 1;
    }
    std::size_t j = i + 2;
    while (j < b.size() && (std::isdigit(static_cast<unsigned char>(b[j])) || b[j] == ';')) ++j;
    if (j >= b.size()) {
      faults_.push_back("unfinished escape");
      return j;
    }
    const std::string seq = b.substr(i, j + 1 - i);
    escapes_.push_back(seq);
    after_last_escape_.clear();
    std::vector<int> params;
    std::string digits;
    for (std::size_t k = i + 2; k <= j; ++k) {
      if (k == j || b[k] == ';') {
        params.push_back(digits.empty() ? 0 : std::stoi(digits));
        digits.clear();
      } else {
        digits += b[k];
      }
    }
    auto param = [&](std::size_t n, int fallback) {
      return n < params.size() && params[n] != 0 ? params[n] : fallback;
    };
    switch (b[j]) {
      case 'm':
        for (int p : params) sgr(p, seq);
        break;
      case 'G':  // cursor to a column of this row
        col_ = std::clamp(param(0, 1), 1, kCols);
        pending_wrap_ = false;
        break;
      case 'H':  // cursor to row and column
        row_ = std::clamp(param(0, 1), 1, kRows);
        col_ = std::clamp(param(1, 1), 1, kCols);
        pending_wrap_ = false;
        break;
      case 'J':
        if (param(0, 0) != 2) faults_.push_back("erase other than the whole screen: " + seq.substr(1));
        for (auto& r : grid_) r.assign(kCols, Cell{U' ', Attr{sgr::default_fg, attr_.bg, false}});
        break;
      default:
        faults_.push_back("unknown sequence " + seq.substr(1));
    }
    return j + 1;
  }

  void sgr(int p, const std::string& seq) {
    if (p == 0) {
      attr_ = Attr{};
    } else if (p == 5) {
      attr_.blink = true;
    } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97) || p == 39) {
      attr_.fg = p;
    } else if ((p >= 40 && p <= 47) || p == 49) {
      attr_.bg = p;
    } else {
      faults_.push_back("unknown SGR " + std::to_string(p) + " in " + seq.substr(1));
    }
  }

  void put(char32_t cp) {
    if (pending_wrap_) {
      col_ = 1;
      line_feed();
    }
    grid_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(col_ - 1)] = Cell{cp, attr_};
    if (col_ == kCols) {
      pending_wrap_ = true;
    } else {
      ++col_;
    }
  }

  void line_feed() {
    pending_wrap_ = false;
    if (row_ < kRows) {
      ++row_;
      return;
    }
    history_.push_back(grid_.front());
    grid_.erase(grid_.begin());
    grid_.push_back(std::vector<Cell>(kCols, Cell{U' ', Attr{sgr::default_fg, attr_.bg, false}}));
  }

  std::vector<std::vector<Cell>> grid_;
  std::deque<std::vector<Cell>> history_;
  int row_ = 1, col_ = 1;
  bool pending_wrap_ = false;
  Attr attr_;
  std::vector<std::string> escapes_;
  std::vector<std::string> faults_;
  std::string after_last_escape_;
};

// Where a text stands in the transcript: row and column from 1, or {0, 0}.
struct Place {
  int row = 0, col = 0;
};
Place find(const std::vector<std::vector<Cell>>& rows, const std::string& needle, int from_row = 1) {
  for (int r = from_row; r <= static_cast<int>(rows.size()); ++r) {
    const std::string text = Screen::text(rows[static_cast<std::size_t>(r - 1)]);
    auto at = text.find(needle);
    if (at == std::string::npos) continue;
    // The column counts characters, not bytes.
    int col = 1;
    for (std::size_t k = 0; k < at; ++k) {
      if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) ++col;
    }
    return {r, col};
  }
  return {};
}

// The attributes of `length` cells from a place; fails when they differ.
void expect_attr(const std::vector<std::vector<Cell>>& rows, Place at, std::size_t length, Attr want,
                 const std::string& what) {
  ASSERT_GT(at.row, 0) << what << " is not on the screen";
  const auto& row = rows[static_cast<std::size_t>(at.row - 1)];
  for (std::size_t k = 0; k < length; ++k) {
    const Cell& c = row[static_cast<std::size_t>(at.col - 1) + k];
    EXPECT_EQ(c.attr, want) << what << ", column " << at.col + static_cast<int>(k) << ": fg " << c.attr.fg
                            << " bg " << c.attr.bg << " blink " << c.attr.blink;
  }
}

// Blanks before and after the text between the two borders of a framed line.
struct Margins {
  std::size_t before, after;
  std::string inner;
};
Margins margins(const std::string& framed_inner) {
  auto first = framed_inner.find_first_not_of(' ');
  auto last = framed_inner.find_last_not_of(' ');
  return {first, framed_inner.size() - 1 - last, framed_inner.substr(first, last + 1 - first)};
}

// ---- the runs

// The sample BBS on drive C, an empty output folder on drive D, a UTF-8 locale.
struct TerminalRun : ::testing::Test {
  TempDir c, d, cwd;
  std::map<std::string, std::string> env;
  void SetUp() override {
    int probe = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (probe < 0) GTEST_SKIP() << "this machine offers no pseudo-terminal";
    ::close(probe);
    test::make_sample_bbs(c.path());
    env = {{"QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string()},
           {"QVXIN", "C:\\PCB"},
           {"QVXOUT", "D:\\"},
           {"QVXERR", "D:\\"},
           {"LANG", "C.UTF-8"},
           {"TERM", "xterm"}};
  }
};

const Attr kBanner{sgr::yellow, sgr::blue_bg, false};
const Attr kBox{sgr::light_red, sgr::black_bg, true};
const Attr kBoxText{sgr::yellow, sgr::black_bg, false};
Attr on_black(int fg) { return {fg, sgr::black_bg, false}; }

// Nothing the model does not know, box characters as UTF-8, and the
// terminal's attributes reset as the last escape, with no text after it but
// the lines of standard error.
void expect_clean_terminal(const std::string& bytes, const Screen& s, const std::string& error_lines = "") {
  EXPECT_TRUE(s.faults().empty()) << s.faults().front();
  EXPECT_NE(bytes.find("\xE2\x94\x8C"), std::string::npos);  // U+250C, code page 437 byte 218
  EXPECT_EQ(bytes.find('\xDA'), std::string::npos);           // never the raw code page byte
  ASSERT_FALSE(s.escapes().empty());
  EXPECT_EQ(s.escapes().back(), "\x1b[0m");
  EXPECT_EQ(s.printed_after_last_escape(), error_lines);
  EXPECT_EQ(s.attr(), Attr{});
}

TEST_F(TerminalRun, NormalRunDrawsTheDosScreen) {
  auto r = run_on_terminal({"FORCE"}, env, cwd.path());
  ASSERT_EQ(r.exit_code, 0) << r.out;
  Screen s(r.out);
  expect_clean_terminal(r.out, s);
  EXPECT_EQ(s.escapes().front(), "\x1b[2J");  // the screen is cleared first
  const auto rows = s.transcript();

  // Banner: four rows of 80 columns, corners only, yellow on blue.
  EXPECT_EQ(Screen::text(rows[0]), "┌" + std::string(78, ' ') + "┐");
  EXPECT_EQ(Screen::text(rows[3]), "└" + std::string(78, ' ') + "┘");
  for (int r_ : {2, 3}) {
    const std::string line = Screen::text(rows[static_cast<std::size_t>(r_ - 1)]);
    ASSERT_EQ(line.substr(0, 3), "│");
    ASSERT_EQ(line.substr(line.size() - 3), "│");
    Margins m = margins(line.substr(3, line.size() - 6));
    EXPECT_LE(m.before > m.after ? m.before - m.after : m.after - m.before, 1u) << "row " << r_ << " not centred";
    if (r_ == 2) {
      EXPECT_EQ(m.inner, "QVX Pelorix v3.1");
      EXPECT_EQ(m.before, 31u);
    }
  }
  for (int r_ = 1; r_ <= 4; ++r_) expect_attr(rows, {r_, 1}, 80, kBanner, "banner row " + std::to_string(r_));
  EXPECT_EQ(trim_right(Screen::text(rows[4])), "");

  // Headings at column 13, details at column 18, each in its colour.
  Place reading = find(rows, "Reading from C:\\PCB\\");
  EXPECT_EQ(reading.col, 13);
  expect_attr(rows, reading, 13, on_black(sgr::grey), "Reading from");
  expect_attr(rows, {reading.row, 26}, 7, on_black(sgr::green), "the input path");
  Place dat = find(rows, "ZR.DAT, PCBOARD.SYS, PCBOARD.DAT");
  EXPECT_EQ(dat.row, reading.row + 1);
  EXPECT_EQ(dat.col, 18);
  expect_attr(rows, dat, 32, on_black(sgr::cyan), "host files");
  Place users_dir = find(rows, "Reading from C:\\PCB\\MAIN\\", reading.row + 1);
  EXPECT_EQ(users_dir.col, 13);
  Place users = find(rows, "USERS", users_dir.row + 1);
  EXPECT_EQ(users.row, users_dir.row + 1);
  EXPECT_EQ(users.col, 18);
  expect_attr(rows, users, 5, on_black(sgr::cyan), "USERS");
  Place doorway = find(rows, "NO additional file requested for DOORWAY operation.");
  EXPECT_EQ(doorway.col, 18);
  expect_attr(rows, doorway, 3, on_black(sgr::magenta), "NO");
  Place conversion = find(rows, "Conversion requested to FORCE.");
  EXPECT_EQ(conversion.col, 18);
  expect_attr(rows, conversion, 24, on_black(sgr::grey), "Conversion requested to");
  expect_attr(rows, {conversion.row, 42}, 5, on_black(sgr::magenta), "the door type's name");
  Place writing = find(rows, "Writing to D:\\");
  EXPECT_EQ(writing.col, 13);
  EXPECT_EQ(writing.row, conversion.row + 2);
  Place names = find(rows, "DOOR.SYS", writing.row + 1);
  EXPECT_EQ(names.row, writing.row + 1);
  EXPECT_EQ(names.col, 18);
  expect_attr(rows, names, 8, on_black(sgr::brown), "the file names");
  // The columns are cursor moves, not blanks.
  EXPECT_NE(r.out.find("\x1b[13GReading from "), std::string::npos);
  EXPECT_NE(r.out.find("\x1b[18G"), std::string::npos);
  EXPECT_EQ(r.out.find(std::string(12, ' ') + "Reading from"), std::string::npos);

  // Closing: an empty row, then 80 columns yellow on blue, the notice centred.
  Place closing = find(rows, "-*-", names.row + 1);
  EXPECT_EQ(closing.row, names.row + 2);
  EXPECT_EQ(closing.col, 1);
  const std::string line = Screen::text(rows[static_cast<std::size_t>(closing.row - 1)]);
  EXPECT_EQ(line.substr(77), "-*-");
  Margins m = margins(line.substr(3, 74));
  EXPECT_LE(m.before > m.after ? m.before - m.after : m.after - m.before, 1u) << line;
  expect_attr(rows, closing, 80, kBanner, "closing line");
  // The colour of the last console action, blue on black, then the reset.
  ASSERT_GE(s.escapes().size(), 2u);
  EXPECT_EQ(s.escapes()[s.escapes().size() - 2], "\x1b[0;34;40m");
}

TEST_F(TerminalRun, FailureBoxOnRow13InBlinkingLightRed) {
  auto r = run_on_terminal({"NOSUCHDOOR"}, env, cwd.path());
  ASSERT_EQ(r.exit_code, 1) << r.out;
  Screen s(r.out);
  // The sysop's line on standard error comes last, below the closing.
  expect_clean_terminal(r.out, s, "zr: NOSUCHDOOR is not a door type (zr --help lists them)");
  EXPECT_EQ(s.row_text(s.cursor_row() - 1).substr(0, 4), "zr: ");
  // Row 12, then a line end: the box starts on row 13 whatever was there.
  const std::string move = "\x1b[12;1H";
  auto row12 = r.out.find(move);
  ASSERT_NE(row12, std::string::npos);
  const std::size_t after = row12 + move.size();
  const std::string line_end = r.out.substr(after, r.out.find_first_not_of("\r\n", after) - after);
  EXPECT_TRUE(line_end == "\r\n" || line_end == "\r\r\n") << "one line end after the move to row 12";

  const std::string rule = [] {
    std::string s_;
    for (int k = 0; k < 78; ++k) s_ += "─";
    return s_;
  }();
  EXPECT_EQ(s.row_text(13), "┌" + rule + "┐");
  EXPECT_EQ(s.row_text(14), "│    An Error Has Occured... An Error Has Occured... An Error Has Occured...   │");
  // "Unrecognized File Format", 24 characters: 27 blanks on each side.
  EXPECT_EQ(s.row_text(15), "│" + std::string(27, ' ') + "Unrecognized File Format" + std::string(27, ' ') + "│");
  EXPECT_EQ(s.row_text(16), "└" + rule + "┘");

  const auto rows = s.transcript();
  const int top = static_cast<int>(rows.size()) - Screen::kRows;  // rows scrolled off
  auto at = [&](int screen_row, int col) { return Place{top + screen_row, col}; };
  expect_attr(rows, at(13, 1), 80, kBox, "top border");
  expect_attr(rows, at(14, 1), 1, kBox, "left border");
  expect_attr(rows, at(14, 2), 78, kBoxText, "the heading");
  expect_attr(rows, at(14, 80), 1, kBox, "right border");
  expect_attr(rows, at(15, 1), 28, kBox, "border and blanks before the message");
  expect_attr(rows, at(15, 29), 24, kBoxText, "the message");
  expect_attr(rows, at(15, 53), 28, kBox, "blanks and border after the message");
  expect_attr(rows, at(16, 1), 80, kBox, "bottom border");

  // The closing follows below the box.
  Place closing = find(rows, "-*-", at(16, 1).row + 1);
  EXPECT_GT(closing.row, at(16, 1).row);
  expect_attr(rows, closing, 80, kBanner, "closing line");
}

TEST_F(TerminalRun, NoColorKeepsTextsAndColumns) {
  auto coloured = run_on_terminal({"FORCE"}, env, cwd.path());
  env["NO_COLOR"] = "1";
  auto plain = run_on_terminal({"FORCE"}, env, cwd.path());
  ASSERT_EQ(plain.exit_code, 0) << plain.out;
  Screen a(coloured.out), b(plain.out);
  EXPECT_TRUE(b.faults().empty());
  for (const std::string& e : b.escapes()) EXPECT_NE(e.back(), 'm') << "a colour escape under NO_COLOR";
  const auto ra = a.transcript(), rb = b.transcript();
  ASSERT_EQ(ra.size(), rb.size());
  for (std::size_t k = 0; k < ra.size(); ++k) EXPECT_EQ(Screen::text(ra[k]), Screen::text(rb[k])) << "row " << k + 1;
}

// A terminal left without output processing: a bare LF would only move the
// cursor down, so every line end must bring its own CR.
TEST_F(TerminalRun, RawTerminalGetsTheSameScreen) {
  for (const char* door : {"FORCE", "NOSUCHDOOR"}) {
    auto cooked = run_on_terminal({door}, env, cwd.path());
    auto raw = run_on_terminal({door}, env, cwd.path(), Output::raw);
    Screen a(cooked.out), b(raw.out);
    EXPECT_TRUE(b.faults().empty()) << door;
    const auto ra = a.transcript(), rb = b.transcript();
    ASSERT_EQ(ra.size(), rb.size()) << door;
    for (std::size_t k = 0; k < ra.size(); ++k) {
      EXPECT_EQ(Screen::text(ra[k]), Screen::text(rb[k])) << door << ", row " << k + 1;
    }
    EXPECT_EQ(a.cursor_row(), b.cursor_row()) << door;
  }
}

// Lines of a console captured from a pipe: split at LF, no CR anywhere.
std::vector<std::string> lf_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (auto end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', pos)) {
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 1;
  }
  EXPECT_EQ(pos, bytes.size()) << "the last line has no line end";
  return lines;
}

TEST_F(TerminalRun, IntoAFilePlainLinesWithTheSameColumns) {
  auto screen = run_on_terminal({"FORCE"}, env, cwd.path());
  // The same run again, into a file (a pipe): a fresh output folder.
  fs::remove_all(d.path() / "DOOR.SYS");
  auto file = test::run_zr({"FORCE"}, env, cwd.path());
  ASSERT_EQ(file.exit_code, 0) << file.out;
  EXPECT_EQ(file.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(file.out.find('\r'), std::string::npos);

  const auto lines = lf_lines(file.out);
  const auto rows = Screen(screen.out).transcript();
  ASSERT_LE(lines.size(), rows.size());
  ASSERT_GT(lines.size(), 20u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(trim_right(lines[k]), trim_right(Screen::text(rows[k]))) << "line " << k + 1;
  }
  // Beyond the file's lines the screen holds nothing but the cursor's row.
  for (std::size_t k = lines.size(); k < rows.size(); ++k) EXPECT_EQ(trim_right(Screen::text(rows[k])), "");
}

TEST_F(TerminalRun, FailureBoxIntoAFileKeepsItsLines) {
  Screen s(run_on_terminal({"NOSUCHDOOR"}, env, cwd.path()).out);
  auto file = test::run_zr({"NOSUCHDOOR"}, env, cwd.path());
  ASSERT_EQ(file.exit_code, 1);
  EXPECT_EQ(file.out.find('\x1b'), std::string::npos);
  const auto lines = lf_lines(file.out);
  // A file has no rows: the box follows an empty line, its four lines exactly
  // as the screen shows rows 13 to 16.
  std::size_t top = 0;
  while (top < lines.size() && lines[top] != s.row_text(13)) ++top;
  ASSERT_GT(top, 0u);
  ASSERT_LT(top + 4, lines.size()) << file.out;
  EXPECT_EQ(trim_right(lines[top - 1]), "");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(lines[top + static_cast<std::size_t>(k)], s.row_text(13 + k));
}

// zr --explain on a terminal: plain rows a sysop reads, a code page 437
// letter as itself, a control byte of the file as \xNN (never handed to the
// terminal), and the same rows as in a pipe.
TEST_F(TerminalRun, ExplainIsReadableOnATerminal) {
  ASSERT_EQ(test::run_zr({"FORCE"}, env, cwd.path()).exit_code, 0);
  std::string door_sys = test::read_file(d / "DOOR.SYS");
  door_sys.replace(door_sys.find("SPRINGFIELD"), 11, "M\x9A" "NCHEN");  // code page 437 U-umlaut
  door_sys.replace(door_sys.find("\r\n30\r\n"), 6, "\r\n\x1b[2J\r\n");  // line 15, security level
  test::write_file(d / "DOOR.SYS", door_sys);

  auto r = run_on_terminal({"--explain", "D:\\DOOR.SYS"}, env, cwd.path());
  EXPECT_EQ(r.exit_code, 1);  // the escape is no security level
  Screen s(r.out);
  EXPECT_TRUE(s.faults().empty()) << s.faults().front();
  EXPECT_TRUE(s.escapes().empty()) << "the explanation draws no escape of its own, nor passes one on";
  const auto rows = s.transcript();
  const Place header = find(rows, "  line  label");
  EXPECT_EQ(header.col, 1);
  const Place city = find(rows, "\"MÜNCHEN, IL\"");
  EXPECT_GT(city.row, header.row);
  const Place escape = find(rows, "\"\\x1B[2J\"");
  EXPECT_GT(escape.row, city.row);
  EXPECT_GT(find(rows, "Findings:").row, escape.row);

  auto piped = test::run_zr({"--explain", "D:\\DOOR.SYS"}, env, cwd.path());
  const auto lines = lf_lines(piped.out);
  ASSERT_GT(lines.size(), 52u);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(trim_right(lines[k]), trim_right(Screen::text(rows[k]))) << "line " << k + 1;
  }
}

}  // namespace
}  // namespace zr
