// No value can break a drop file: a caller whose text fields hold CR, LF,
// Ctrl-Z, NUL, the terminal's controls and code page 437 bytes above 127 goes
// through every writer of the catalogue. A text file keeps the number of
// lines it has for the plain caller, no line holds a control byte or 255, and
// every line that the field does not feed stays as it is; a record file keeps
// its length. Nor does a file's or a path's value reach a terminal raw.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "writer/writer.hpp"
#include "doortypes/catalogue.hpp"
#include "host/pcboard_dat.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "host/zr_dat.hpp"
#include "textio/failure.hpp"
#include "support/harness.hpp"
#include "support/memory_run.hpp"
#include "textio/text.hpp"

namespace zr {
namespace {

// Every control a text file knows, a NUL, the terminal's controls (ESC, BEL,
// BS, DEL, a tab), bytes of the upper half and 255.
const std::string kHostile = std::string("\r\nA\x1a", 4) + std::string("\0B", 2) + "\x80\xB3\xFF\r\n" + "C\rD\nE" +
                             "\x1b[2J\x07\x08\x7f\t";
// A byte a text drop file never holds inside a line: a control (0 to 31),
// DEL, or 255.
bool raw_byte(unsigned char b) { return b < 32 || b == 127 || b == 255; }
// The same shape with ordinary letters where the controls are: it tells
// which lines a field feeds.
std::string ordinary(std::string s) {
  for (char& c : s) {
    if (raw_byte(static_cast<unsigned char>(c))) c = 'x';
  }
  return s;
}

// The sample caller, as the readers give it.
CallerRecord plain_caller() {
  test::MemoryRun host;
  host.load_sample();
  CallerRecord c = default_caller(test::kRunMoment);
  read_zr_dat(host.files, "C:\\PCB\\", c);
  c = read_pcboard_sys(host.files, "C:\\PCB\\", c);
  c = read_users(host.files, read_user_directory(host.files, "C:\\PCB\\"), c);
  derive_connection(c);
  detect_sysop(c);
  return c;
}

// Everything a writer is given that holds text.
struct Given {
  CallerRecord caller = plain_caller();
  RunSettings settings;
  std::string output_path = "D:\\DOORS\\";
};

using Setter = void (*)(Given&, const std::string&);
struct TextField {
  const char* name;
  Setter set;
};
#define CALLER(f) {#f, [](Given& g, const std::string& v) { g.caller.f = v; }}
#define CONFIG(f) {#f, [](Given& g, const std::string& v) { g.caller.config.f = v; }}
// A flag set from a text: what the text reads as.
#define FLAG(f, of_text) {#f, [](Given& g, const std::string& v) { g.f = of_text(v); }}
#define SETTING(f) {#f, [](Given& g, const std::string& v) { g.settings.f = v; }}
const TextField kTextFields[] = {
    CALLER(call_time),           CALLER(call_date),           CALLER(full_name),           CALLER(first_name),
    CALLER(last_name),           CALLER(city),                CALLER(password),            CALLER(home_phone),
    CALLER(data_phone),          CALLER(security_level),      CALLER(times_on),            CALLER(page_length),
    CALLER(last_call_date),      CALLER(last_call_time),      CALLER(last_call_stamp),     CALLER(last_scan_date),
    CALLER(birth_date),          CALLER(menu_level),          CALLER(access_scope),        CALLER(protocol_letter),
    CALLER(time_on),             CALLER(logon_time),          CALLER(baud_rate),           CALLER(data_bits),
    CALLER(parity),              CALLER(stop_bits),           CALLER(comm_port),           CALLER(node),
    CALLER(port_digit),          CONFIG(board_name),          CONFIG(sysop_first_name),    CONFIG(sysop_last_name),
    CONFIG(locked_baud),         CONFIG(handshake),           CONFIG(doorway_path),        CONFIG(doorway_kind),
    CONFIG(sysop_name),          SETTING(door_type),          SETTING(input_path),         SETTING(output_path),
    SETTING(activity_note),      CALLER(alias),
    // what a drop file read in may give
    CALLER(bbs_id),          CALLER(sex),             CALLER(gold),             CALLER(call_sign),
    CALLER(expiry_date),     CALLER(conferences),     CALLER(conference),       CALLER(event_time),
    CALLER(comment),         CALLER(port_rate),       CALLER(cterm_version),    CALLER(charset),
    CALLER(language),        CALLER(network),         CALLER(system_directory),
    FLAG(caller.is_sysop, yes_no_of_text),        FLAG(caller.graphics, yes_no_of_text),
    FLAG(caller.screen_display, yes_no_of_text),  FLAG(caller.printer, yes_no_of_text),
    FLAG(caller.page_bell, yes_no_of_text),       FLAG(caller.caller_alarm, yes_no_of_text),
    FLAG(caller.call_mode, call_mode_of_text),    FLAG(caller.baud_locked, rate_lock_of_text),
    FLAG(settings.doorway_requested, yes_no_of_text), FLAG(settings.time_forced, yes_no_of_text),
    {"output path of the writer", [](Given& g, const std::string& v) { g.output_path = v; }},
};
#undef CALLER
#undef CONFIG
#undef FLAG
#undef SETTING

// The writer's output, or nothing when it refuses (a failure, or a connect
// rate it cannot encode).
std::optional<Output> build(const FileKind& w, Given g) {
  WriterInput in{g.caller, g.settings, g.output_path, test::kRunMoment};
  try {
    return build_file(w, in);
  } catch (const Failure&) {
  } catch (const UndefinedBaudRate&) {
  }
  return std::nullopt;
}

bool is_text(const Output& out) {
  return out.mode == Output::Mode::replace && out.bytes.size() >= 2 &&
         out.bytes.compare(out.bytes.size() - 2, 2, "\r\n") == 0;
}

// A text file's lines; none may hold a control byte, DEL or 255 (a CR, an
// LF or a Ctrl-Z would break the file, an ESC or BEL reach the caller's
// terminal through the door).
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines = test::crlf_lines(bytes);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (unsigned char b : lines[i]) {
      EXPECT_FALSE(raw_byte(b)) << "byte " << int(b) << " in line " << i + 1;
    }
  }
  return lines;
}

TEST(HostileValues, NoTextFieldBreaksAnyWriter) {
  Given plain;
  for (const FileKind& w : output_kinds()) {
    const std::optional<Output> base = build(w, plain);
    if (!base) {
      ADD_FAILURE() << w.kind << " refuses the plain sample caller";
      continue;
    }
    const bool text = is_text(*base);
    const std::vector<std::string> base_lines = text ? lines_of(base->bytes) : std::vector<std::string>{};

    for (const TextField& field : kTextFields) {
      SCOPED_TRACE(std::string(w.kind) + ", " + field.name);
      Given hostile = plain;
      field.set(hostile, kHostile);
      Given shaped = plain;
      field.set(shaped, ordinary(kHostile));

      const std::optional<Output> bad = build(w, hostile);
      const std::optional<Output> same_shape = build(w, shaped);
      // Controls must not decide whether the file can be written at all.
      EXPECT_EQ(bad.has_value(), same_shape.has_value());
      if (!bad || !same_shape) continue;
      EXPECT_EQ(bad->mode, base->mode);

      if (!text) {
        EXPECT_EQ(bad->bytes.size(), base->bytes.size()) << "a record changed its length";
        continue;
      }
      const std::vector<std::string> bad_lines = lines_of(bad->bytes);
      const std::vector<std::string> shaped_lines = lines_of(same_shape->bytes);
      ASSERT_EQ(bad_lines.size(), base_lines.size()) << "the file lost or gained lines";
      ASSERT_EQ(shaped_lines.size(), base_lines.size());
      for (std::size_t i = 0; i < base_lines.size(); ++i) {
        if (shaped_lines[i] == base_lines[i]) {
          EXPECT_EQ(bad_lines[i], base_lines[i]) << "line " << i + 1 << " is not fed by the field, yet changed";
        }
      }
    }
  }
}

TEST(HostileValues, EveryTextFieldHostileAtOnce) {
  Given plain;
  Given hostile;
  for (const TextField& field : kTextFields) field.set(hostile, kHostile);
  for (const FileKind& w : output_kinds()) {
    SCOPED_TRACE(std::string(w.kind));
    const std::optional<Output> base = build(w, plain);
    const std::optional<Output> bad = build(w, hostile);
    if (!base || !bad) continue;  // refusing is not breaking
    if (is_text(*base)) {
      EXPECT_EQ(lines_of(bad->bytes).size(), lines_of(base->bytes).size());
    } else {
      EXPECT_EQ(bad->bytes.size(), base->bytes.size());
    }
  }
}

// The bytes a field holds reach the file as held, but for the controls (the
// three that would end a line or the file, the NUL that would end a door's
// string, ESC, BEL, BS, DEL, tab), and 255: each is a blank.
TEST(HostileValues, UpperHalfBytesAreWrittenAsHeldAndControlsAsBlanks) {
  const FileKind* door_sys = find_kind("DOOR.SYS");
  ASSERT_NE(door_sys, nullptr);
  Given g;
  g.caller.city = kHostile;
  const std::vector<std::string> lines = lines_of(build(*door_sys, g)->bytes);
  ASSERT_EQ(lines.size(), 52u);
  EXPECT_EQ(lines[10], "  A  B\x80\xB3   C D E [2J    ");  // 11 calling from
}

// ---- nothing raw on a terminal

namespace fs = std::filesystem;

// Line n (from 1) of a CR LF file set to `text`.
void set_line(const fs::path& file, std::size_t n, const std::string& text) {
  std::vector<std::string> lines = test::crlf_lines(test::read_file(file));
  if (lines.size() < n) lines.resize(n);
  lines[n - 1] = text;
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  test::write_file(file, bytes);
}

// A byte a terminal could act on: a control but the line end, DEL, or an
// 8-bit control (no UTF-8 locale: the bytes go out as they are).
std::string raw_terminal_bytes(const std::string& out) {
  std::string found;
  for (unsigned char b : out) {
    if ((b < 32 && b != '\n') || b == 127 || (b >= 128 && b < 160)) found += hex_escape(b);
  }
  return found;
}

// An operating-system title, a screen clear and a bell, then an 8-bit CSI.
const std::string kTerminalAttack = "\x1b]0;OWNED\x07\x1b[2J\x9b" "6n";

// Every way a file's or a path's bytes reach standard output or standard
// error: the plain run's console lines, the "zr: " lines, --explain and
// --check. The built zr runs with no locale, its output into pipes.
TEST(HostileValues, NothingRawReachesTheTerminal) {
  struct Case {
    const char* what;
    void (*prepare)(const fs::path& c, std::map<std::string, std::string>& env);
    std::vector<std::string> args;
  } cases[] = {
      {"PCBOARD.DAT line 29 with escapes, explained",
       [](const fs::path& c, auto&) { set_line(c / "PCB/PCBOARD.DAT", 29, "C:\\PCB\\" + kTerminalAttack + "\\"); },
       {"--explain", "C:\\PCB\\PCBOARD.DAT"}},
      {"an input folder with escapes, a plain run",
       [](const fs::path&, auto& env) { env["QVXIN"] = "C:\\PCB" + kTerminalAttack + "\\"; },
       {"FORCE"}},
      {"ZR.DAT line 7 with escapes, a plain run with -D",
       [](const fs::path& c, auto&) { set_line(c / "PCB/ZR.DAT", 7, "D:\\" + kTerminalAttack + "\\"); },
       {"FORCE", "-D"}},
      {"a DOOR.SYS name with an 8-bit CSI, explained",
       [](const fs::path& c, auto&) { set_line(c / "PCB/DOOR.SYS", 9, "EVE " + kTerminalAttack); },
       {"--explain", "C:\\PCB\\DOOR.SYS"}},
      {"a DOOR.SYS name with an 8-bit CSI and such a door type, checked",
       [](const fs::path& c, auto&) { set_line(c / "PCB/DOOR.SYS", 9, "EVE " + kTerminalAttack); },
       {"--check", "-FDOOR.SYS", "FORCE" + kTerminalAttack}},
      {"a door type with escapes, a plain run", [](const fs::path&, auto&) {}, {"FORCE" + kTerminalAttack}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TempDir c, d, cwd;
    test::make_sample_bbs(c.path());
    std::map<std::string, std::string> env = {{"QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string()},
                                              {"QVXIN", "C:\\PCB"},
                                              {"QVXOUT", "D:\\"},
                                              {"QVXERR", "D:\\"}};
    // A DOOR.SYS the sample board's caller would leave.
    ASSERT_EQ(test::run_zr({"FORCE"}, env, cwd.path()).exit_code, 0);
    fs::copy_file(d / "DOOR.SYS", c / "PCB/DOOR.SYS");
    k.prepare(c.path(), env);
    const test::ProcessResult r = test::run_zr(k.args, env, cwd.path());
    EXPECT_EQ(raw_terminal_bytes(r.out), "") << r.out;
    EXPECT_EQ(raw_terminal_bytes(r.err), "") << r.err;
    // What the attack says is still there to read, escaped.
    EXPECT_NE((r.out + r.err).find("\\x1B]0;OWNED\\x07"), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
}  // namespace zr
