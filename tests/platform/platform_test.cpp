/*
 * Checks the platform layer at its edges: DOS path text against a drive map, real files in a
 * temporary folder, exact console bytes and the machine's clock. File operations report trouble by
 * throwing a Failure, which error_of turns into a plain number the tests compare. Console output
 * goes through a callback into a string, so no terminal is needed. The clock test alone changes
 * process-wide state, the TZ variable, and must put it back for whatever runs after it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/dos_path.hpp"
#include "textio/failure.hpp"
#include "platform/posix_files.hpp"
#include "support/harness.hpp"
#include "textio/calendar.hpp"
#include "platform/errors.hpp"

namespace zr {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;
namespace fs = std::filesystem;

// Zero stands for "no Failure thrown". An exception of another type is not caught here and fails
// the test itself.
int error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& e) {
    return e.error_number();
  }
  return 0;
}

TEST(DosPath, BackslashesAndDrives) {
  // "bad" has no "=" and is dropped, while "E=" counts as a drive with an empty root: C, D and E
  // make three.
  DriveMap drives = parse_drives("C=/srv/bbs/c;d=/mnt/d/;bad;E=");
  EXPECT_EQ(drives.size(), 3u);
  EXPECT_EQ(dos_to_host("C:\\PCB\\ZR.DAT", drives), "/srv/bbs/c/PCB/ZR.DAT");
  // The root's own trailing slash must not double with the path's leading one.
  EXPECT_EQ(dos_to_host("d:\\DOORS\\", drives), "/mnt/d/DOORS/");
  // Without a separator after the colon, the name is still taken from the drive's root.
  EXPECT_EQ(dos_to_host("C:ZR.DAT", drives), "/srv/bbs/c/ZR.DAT");
  EXPECT_EQ(dos_to_host("E:\\X", drives), "/X");
  EXPECT_EQ(dos_to_host("/srv/bbs\\ZR.DAT", drives), "/srv/bbs/ZR.DAT");
  EXPECT_EQ(dos_to_host("ZR.DAT", drives), "ZR.DAT");
  EXPECT_EQ(error_of([&] { dos_to_host("Q:\\X", drives); }), err::path_not_found);
}

TEST(DosPath, ComponentsMatchWithoutRegardToCase) {
  TempDir dir;
  write_file(dir / "Pcb" / "pcboard.sys", "X");
  const std::string root = dir.path().string();
  EXPECT_EQ(match_case(root + "/PCB/PCBOARD.SYS"), root + "/Pcb/pcboard.sys");
  EXPECT_EQ(match_case(root + "/PCB/NEW.TXT"), root + "/Pcb/NEW.TXT");  // a new name as written
  EXPECT_EQ(match_case(root + "/Pcb/pcboard.sys"), root + "/Pcb/pcboard.sys");
  // Once a folder has no match, the rest of the path stays as written.
  EXPECT_EQ(match_case(root + "/NONE/X"), root + "/NONE/X");
}

TEST(ErrorNumbers, FromOperatingSystemErrors) {
  struct Case {
    int os_error;
    // ENOENT alone cannot tell a missing file from a missing folder, so the caller supplies this:
    // 53 when the parent is there, 76 when it is not.
    bool parent_exists;
    int number;
  } cases[] = {
      {ENOENT, true, 53},  {ENOENT, false, 76}, {ENOTDIR, true, 76}, {EACCES, true, 70}, {EROFS, true, 70},
      {ENOSPC, true, 61},  {EMFILE, true, 67},  {EIO, true, 57},     {ENAMETOOLONG, true, 64},
      {EISDIR, true, 75},  {EINVAL, true, 75},
  };
  for (const auto& c : cases) EXPECT_EQ(dos_error_number(c.os_error, c.parent_exists), c.number) << c.os_error;
}

TEST(PosixFiles, ReadWriteInPlaceAppend) {
  TempDir dir;
  PosixFileSystem files(parse_drives("C=" + dir.path().string()));
  files.write("C:\\A.TXT", "HELLO");
  EXPECT_EQ(read_file(dir / "A.TXT"), "HELLO");
  // The lower-case path has to find A.TXT on disk; a second file a.txt would leave "HELLO" in the
  // one read back.
  files.write("c:\\a.txt", "BYE");  // replaced entirely
  EXPECT_EQ(read_file(dir / "A.TXT"), "BYE");

  files.write_at("C:\\REC", 4, "XY");  // created, zero bytes before
  // The explicit length is needed, as a plain literal would end at its first NUL.
  EXPECT_EQ(read_file(dir / "REC"), std::string("\0\0\0\0XY", 6));
  files.write_at("C:\\REC", 0, "AB");  // never shortened
  EXPECT_EQ(read_file(dir / "REC"), std::string("AB\0\0XY", 6));
  EXPECT_EQ(files.read_at("C:\\REC", 4, 4), std::string("XY\0\0", 4));
  // The file holds 6 bytes and bytes 4 to 7 are asked for. The read above pads the last two with
  // zeros; IfShort::fail refuses instead.
  EXPECT_EQ(error_of([&] { files.read_at("C:\\REC", 4, 4, FileSystem::IfMissing::fail, FileSystem::IfShort::fail); }),
            62);  // not wholly inside
  EXPECT_EQ(files.read_at("C:\\MISSING", 0, 3), std::string(3, '\0'));
  EXPECT_FALSE(fs::exists(dir / "MISSING"));
  EXPECT_EQ(error_of([&] { files.read_at("C:\\MISSING", 0, 3, FileSystem::IfMissing::fail); }), 53);

  files.append("C:\\LOG", "1\r\n");
  files.append("C:\\LOG", "2\r\n");
  EXPECT_EQ(read_file(dir / "LOG"), "1\r\n2\r\n");
}

TEST(PosixFiles, FailuresCarryDosErrorNumbers) {
  TempDir dir;
  PosixFileSystem files;
  const std::string d = dir.dos();
  fs::create_directories(dir / "SUB");
  EXPECT_EQ(error_of([&] { files.read(d + "NONE"); }), 53);
  EXPECT_EQ(error_of([&] { files.read(d + "NODIR\\NONE"); }), 76);
  EXPECT_EQ(error_of([&] { files.write(d + "NODIR\\NEW", "x"); }), 76);
  EXPECT_EQ(error_of([&] { files.write(d + "SUB", "x"); }), 75);  // a folder where a file should be
  EXPECT_EQ(error_of([&] { files.write(d + std::string(300, 'N'), "x"); }), 64);
}

TEST(Console, PlainModeHasNoEscapesAndPadsColumns) {
  std::string out;
  TextConsole con(ConsoleMode{false, false, false}, [&](std::string_view b) { out.append(b); });
  con.clear();
  con.color(14, 1);
  // Columns count from 1, so column 13 takes 12 blanks. "AB" then fills 13 and 14, and column 18
  // needs 3 more.
  con.column(13);
  con.print("AB");
  con.column(18);
  con.line("C\xB3");
  con.locate(12, 1);
  con.print("D");
  // "D" left its line open, so finish ends it.
  con.finish();
  EXPECT_EQ(out, std::string(12, ' ') + "AB" + std::string(3, ' ') + "C\xB3\nD\n");
}

TEST(Console, TerminalModeDrawsWithAnsiAndUtf8) {
  std::string out;
  TextConsole con(ConsoleMode{true, true, true}, [&](std::string_view b) { out.append(b); });
  con.clear();
  // 28 is 16 + 12: the 16 becomes blink (5), and 12, light red in DOS order, becomes ANSI 91.
  con.color(28, 0);  // blinking light red on black
  con.column(18);
  con.print("\xDA\xC4");
  con.locate(12, 1);
  con.finish();
  EXPECT_EQ(out, "\x1b[2J\x1b[H\x1b[0;91;40;5m\x1b[18G\xE2\x94\x8C\xE2\x94\x80\x1b[12;1H\x1b[0m");

  std::string mono;
  TextConsole nocolour(ConsoleMode{true, false, false}, [&](std::string_view b) { mono.append(b); });
  nocolour.color(14, 1);
  nocolour.print("X");
  nocolour.finish();
  EXPECT_EQ(mono, "X\r\n");  // a terminal gets CR LF, raw or not
}

// What the console prints goes out with every byte a terminal acts on as
// \xNN: the controls and DEL always, the 8-bit controls unless the console
// turns code page 437 into UTF-8 (where 0x9B is a letter); the columns count
// what was shown.
TEST(Console, PrintEscapesWhatATerminalActsOn) {
  // Split after \x9b because a hex escape would swallow the "6" too. The length 14 keeps the NUL
  // inside.
  const std::string text = std::string("A\x1b[2J\x07\0\x7f\x9b" "6n\x80\xA0\xFF", 14);
  struct Case {
    ConsoleMode mode;
    std::string shown;
  } cases[] = {
      {ConsoleMode{false, false, false}, "A\\x1B[2J\\x07\\x00\\x7F\\x9B6n\\x80\xA0\xFF"},
      {ConsoleMode{true, false, true}, "A\\x1B[2J\\x07\\x00\\x7F\xC2\xA2" "6n\xC3\x87\xC3\xA1\xC2\xA0"},
  };
  for (const Case& k : cases) {
    std::string out;
    TextConsole con(k.mode, [&](std::string_view b) { out.append(b); });
    con.print(text);
    // Only the plain console shows the column count in its padding; the ANSI one jumps to an
    // absolute column.
    con.column(40);
    // 32 columns shown: the plain console pads from column 33 to 40.
    EXPECT_EQ(out, k.shown + (k.mode.ansi ? std::string("\x1b[40G") : std::string(7, ' ')));
  }
}

// The clock reads the machine's local time and how far it is from UTC, so
// that local time less the offset is the moment itself, in any time zone.
TEST(SystemClockTest, LocalTimeAndItsOffsetFromUtc) {
  const char* saved = std::getenv("TZ");
  // Copied at once, since setenv may invalidate the pointer getenv returned.
  const std::string before = saved != nullptr ? saved : "";
  struct Case {
    // POSIX zones count west as positive, so EST5 is five hours behind UTC and NPT-5:45 is ahead
    // by 20700 seconds.
    const char* tz;
    std::int32_t offset;
  } cases[] = {{"UTC0", 0}, {"EST5", -5 * 3600}, {"NPT-5:45", 5 * 3600 + 45 * 60}};
  for (const Case& c : cases) {
    ::setenv("TZ", c.tz, 1);
    ::tzset();
    // Taken before now() and compared with a later reading, so a second ticking over in between
    // does no harm.
    const std::int64_t earliest = std::time(nullptr);
    const DateTime now = SystemClock().now();
    // EXPECT, not ASSERT: an early return would skip restoring TZ.
    EXPECT_EQ(now.utc_offset, c.offset) << c.tz;
    EXPECT_GE(unix_seconds(now), earliest) << c.tz;
    EXPECT_LE(unix_seconds(now), std::time(nullptr)) << c.tz;
  }
  // An unset TZ differs from an empty one, so it is removed again, not set to "".
  if (saved != nullptr) {
    ::setenv("TZ", before.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
}  // namespace zr
