#include <gtest/gtest.h>

#include "host/pcboard_dat.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "host/zr_dat.hpp"
#include "textio/failure.hpp"
#include "platform/posix_files.hpp"
#include "support/harness.hpp"

namespace zr {
namespace {

using test::TempDir;
using test::write_file;

std::string failure_text(const std::function<void()>& f) {
  try {
    f();
  } catch (const Failure& e) {
    return e.message().empty() ? "ERROR " + std::to_string(e.error_number()) : e.message();
  }
  return "no failure";
}

// ---- ZR.DAT

TEST(ZrDat, EightLinesTakenWhole) {
  TempDir dir;
  // the last line has no line end; blanks at line ends stay; LF and CR alone end lines too
  write_file(dir / "ZR.DAT", "BOARD  \r\nSAM\nSYSOP\rCOM2\r\n19200\r\nh\r\nd:\\doors\\\r\nDOOR.SYS");
  PosixFileSystem files;
  CallerRecord c = default_caller({});
  read_zr_dat(files, dir.dos(), c);
  EXPECT_EQ(c.config.board_name, "BOARD  ");
  EXPECT_EQ(c.config.sysop_name, "SAM SYSOP");
  EXPECT_EQ(c.comm_port, "COM2");
  EXPECT_EQ(c.config.locked_baud, "19200");
  EXPECT_EQ(c.config.handshake, "h");
  EXPECT_EQ(c.config.doorway_path, "d:\\doors\\");
  EXPECT_EQ(c.config.doorway_kind, "DOOR.SYS");

  // Saved by an editor as UTF-8 with a byte-order mark: the board name is clean.
  write_file(dir / "ZR.DAT", "\xEF\xBB\xBF" "BOARD\r\nSAM\r\nSYSOP\r\nCOM2\r\n\r\nH\r\n\r\nDOOR.SYS\r\n");
  read_zr_dat(files, dir.dos(), c);
  EXPECT_EQ(c.config.board_name, "BOARD");
  EXPECT_EQ(c.config.doorway_kind, "DOOR.SYS");
}

TEST(ZrDat, EmptyNamesGiveOneBlankAndShortFilesFail) {
  TempDir dir;
  PosixFileSystem files;
  CallerRecord c = default_caller({});
  write_file(dir / "ZR.DAT", "B\r\n\r\n\r\nCOM1\r\n\r\n\r\n\r\n\r\n");
  read_zr_dat(files, dir.dos(), c);
  EXPECT_EQ(c.config.sysop_name, " ");
  EXPECT_EQ(c.config.locked_baud, "");

  write_file(dir / "ZR.DAT", "1\r\n2\r\n3\r\n4\r\n5\r\n");
  EXPECT_EQ(failure_text([&] { read_zr_dat(files, dir.dos(), c); }), "ERROR 62");
  write_file(dir / "ZR.DAT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n\x1a" "8\r\n");  // Ctrl-Z ends the file
  EXPECT_EQ(failure_text([&] { read_zr_dat(files, dir.dos(), c); }), "ERROR 62");
  std::filesystem::remove(dir / "ZR.DAT");
  EXPECT_EQ(failure_text([&] { read_zr_dat(files, dir.dos(), c); }), "Cannot Locate *ZR.DAT file!");
  EXPECT_EQ(failure_text([&] { read_zr_dat(files, dir.dos() + "NOPE\\", c); }), "ERROR 76");
}

// The plain words of the failure `read` raises ("" for none).
template <class Read>
std::string plain_words(Read read) {
  try {
    read();
  } catch (const Failure& f) {
    return f.plain();
  }
  return {};
}

// The two text inputs are read only as far as their lines: whatever follows
// them is never looked at, and lines that are not within the first MiB are
// not there (the line they end on may go on past it).
TEST(TextInputs, NeededLinesWithinTheFirstMiB) {
  const std::size_t mib = FileSystem::kReadLimit;
  std::string eight;
  for (int i = 1; i <= 8; ++i) eight += "L" + std::to_string(i) + "\r\n";
  std::string dat;
  for (int i = 1; i <= 29; ++i) dat += (i == 29 ? std::string("C:\\PCB\\USERS") : "L" + std::to_string(i)) + "\r\n";
  struct Case {
    const char* what;
    std::string zr_dat;
    std::string pcboard_dat;
    bool read;
    const char* zr_dat_words;  // how the sysop's line begins, when it fails
    const char* pcboard_dat_words;
  } cases[] = {
      {"lines, then 3 MiB of anything", eight + std::string(3 * mib, 'x'), dat + std::string(3 * mib, '\n'), true,
       "", ""},
      {"lines ending exactly at the MiB", std::string(mib - eight.size(), 'x') + eight,
       std::string(mib - dat.size(), 'x') + dat, true, "", ""},
      // the lines are there, but not within what is read
      {"the last line ends past the MiB", std::string(mib - eight.size() + 2, 'x') + eight,
       std::string(mib - dat.size() + 2, 'x') + dat, false, "ZR.DAT has 7 lines within its first MiB",
       "PCBOARD.DAT has 28 lines within its first MiB"},
      {"the last line has no end and the file goes on", eight.substr(0, eight.size() - 2) + std::string(mib, 'x'),
       dat.substr(0, dat.size() - 2) + std::string(mib, 'x'), false, "ZR.DAT has 7 lines within its first MiB",
       "PCBOARD.DAT has 28 lines within its first MiB"},
      {"seven lines, or one line of a MiB", std::string(mib, '\r').substr(0, 7), std::string(mib, '\0'), false,
       "ZR.DAT has 7 lines; it needs 8", "PCBOARD.DAT has 1 line; it needs 29"},
  };
  TempDir dir;
  PosixFileSystem files;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.what);
    write_file(dir / "ZR.DAT", t.zr_dat);
    write_file(dir / "PCBOARD.DAT", t.pcboard_dat);
    CallerRecord c = default_caller({});
    EXPECT_EQ(failure_text([&] { read_zr_dat(files, dir.dos(), c); }), t.read ? "no failure" : "ERROR 62");
    EXPECT_EQ(failure_text([&] { read_user_directory(files, dir.dos()); }), t.read ? "no failure" : "ERROR 62");
    if (!t.read) {
      EXPECT_EQ(plain_words([&] { read_zr_dat(files, dir.dos(), c); }).rfind(t.zr_dat_words, 0), 0u);
      EXPECT_EQ(plain_words([&] { read_user_directory(files, dir.dos()); }).rfind(t.pcboard_dat_words, 0), 0u);
    }
    if (t.read) {
      EXPECT_EQ(c.config.doorway_kind, "L8");
    }
  }
}

// ---- PCBOARD.SYS

Record call_record() {
  namespace f = pcboard_sys14;
  Record r(f::kLength);
  r.put_flag(f::screen_display, true);
  r.put_flag(f::printer, true);
  r.put_flag(f::page_bell, false);
  r.put_flag(f::caller_alarm, true);
  r.put_text(f::graphics, "Y");
  r.put_text(f::connect_speed, "14400");
  r.put_int16(f::record_number, 17);
  r.put_text(f::password, "OPEN SESAME");
  r.put_int16(f::time_used, -25);
  r.put_int16(f::added_minutes, 10);
  r.put_int16(f::credit_minutes, 5);
  r.put_text(f::full_name, "ANN MARIE SMITH");
  r.put_int16(f::minutes_left, 30);
  r.put_byte(f::node, 4);
  r.put_text(f::port_digit, "2");
  return r;
}

TEST(PcboardSys, FieldsIntoTheCallerRecord) {
  CallerRecord c = default_caller({});
  c.node = "9";
  c = fill_from_pcboard_sys(call_record(), c);
  EXPECT_EQ(c.baud_rate, "14400");
  EXPECT_EQ(c.comm_port, "COM2");
  EXPECT_EQ(c.record_number, 17);
  EXPECT_EQ(c.password, "OPEN SESAME");
  EXPECT_EQ(c.time_used, 25);
  EXPECT_EQ(c.time_left, 45);  // 30 left, 10 added, 5 credit
  EXPECT_EQ(c.full_name, "ANN MARIE SMITH");
  EXPECT_EQ(c.first_name, "ANN");
  EXPECT_EQ(c.last_name, "MARIE SMITH");  // to the end of the field, without its padding
  EXPECT_EQ(c.graphics, YesNo::yes);
  EXPECT_EQ(c.node, "4");  // the node byte's number (the run puts a given -N over it)
  EXPECT_EQ(c.screen_display, YesNo::yes);
  EXPECT_EQ(c.printer, YesNo::yes);
  EXPECT_EQ(c.page_bell, YesNo::no);
  EXPECT_EQ(c.caller_alarm, YesNo::yes);
}

TEST(PcboardSys, LocalSevenBitBlankNodeAndFlagsOff) {
  namespace f = pcboard_sys14;
  Record r = call_record();
  r.put_text(f::connect_speed, "Local");
  r.put_text(f::graphics, "7");
  r.put_text(f::node, " ");
  r.put_flag(f::screen_display, false);
  r.put_raw(f::printer, "-2");
  CallerRecord c = default_caller({});
  c.node = "";
  c = fill_from_pcboard_sys(r, c);
  EXPECT_EQ(c.baud_rate, "0");
  EXPECT_EQ(c.port_digit, "0");
  EXPECT_EQ(c.comm_port, "COM0");  // even with another digit at offset 125
  EXPECT_EQ(c.graphics, YesNo::no);
  EXPECT_EQ(c.data_bits, "7");
  EXPECT_EQ(c.parity, "E");
  EXPECT_EQ(c.stop_bits, "1");
  EXPECT_EQ(c.node, "1");
  EXPECT_EQ(c.screen_display, YesNo::no);
  EXPECT_EQ(c.printer, YesNo::no);

  r.put_text(f::connect_speed, "2400");
  c = fill_from_pcboard_sys(r, c);
  EXPECT_EQ(c.baud_rate, "2400 ");  // five characters as stored; the derivation drops the blank
}

TEST(PcboardSys, MissingShortAndUnsplittableFiles) {
  TempDir dir;
  PosixFileSystem files;
  CallerRecord c = default_caller({});
  EXPECT_EQ(failure_text([&] { c = read_pcboard_sys(files, dir.dos(), c); }), "Cannot Locate BBS System file!");
  EXPECT_FALSE(std::filesystem::exists(dir / "PCBOARD.SYS"));  // reading creates nothing

  // a file short of a whole record is no call record, an empty one neither
  for (std::size_t length : {std::size_t{0}, std::size_t{60}, std::size_t{127}}) {
    write_file(dir / "PCBOARD.SYS", call_record().bytes().substr(0, length));
    EXPECT_EQ(failure_text([&] { c = read_pcboard_sys(files, dir.dos(), c); }), "BBS System file is too short!")
        << length;
    EXPECT_EQ(test::read_file(dir / "PCBOARD.SYS").size(), length);
  }
  // a whole record with a name of zero bytes has no blank to split at
  write_file(dir / "PCBOARD.SYS", std::string(128, '\0'));
  EXPECT_EQ(failure_text([&] { c = read_pcboard_sys(files, dir.dos(), c); }), "ERROR 5");

  write_file(dir / "pcboard.sys", call_record().bytes());  // found in any case
  std::filesystem::remove(dir / "PCBOARD.SYS");
  c = read_pcboard_sys(files, dir.dos(), c);
  EXPECT_EQ(c.full_name, "ANN MARIE SMITH");
}

// ---- PCBOARD.DAT

std::string dat_with_line29(const std::string& line29, int lines = 40) {
  std::string s;
  for (int i = 1; i <= lines; ++i) s += (i == 29 ? line29 : "LINE " + std::to_string(i)) + "\r\n";
  return s;
}

TEST(PcboardDat, Line29CutAtTheFirstUsers) {
  struct Case {
    std::string line29;
    std::string directory;
  } cases[] = {
      {"C:\\PCB\\MAIN\\USERS", "C:\\PCB\\MAIN\\"},
      {"C:\\PCB\\USERS.DAT", "C:\\PCB\\"},
      {"C:\\USERSDIR\\USERS", "C:\\"},
      {"USERS", ""},
  };
  TempDir dir;
  PosixFileSystem files;
  for (const auto& t : cases) {
    write_file(dir / "PCBOARD.DAT", dat_with_line29(t.line29));
    EXPECT_EQ(read_user_directory(files, dir.dos()), t.directory) << t.line29;
  }
}

TEST(PcboardDat, Failures) {
  TempDir dir;
  PosixFileSystem files;
  EXPECT_EQ(failure_text([&] { read_user_directory(files, dir.dos()); }), "Cannot Locate BBS System file!");
  write_file(dir / "PCBOARD.DAT", dat_with_line29("c:\\pcb\\users"));
  EXPECT_EQ(failure_text([&] { read_user_directory(files, dir.dos()); }), "ERROR 5");
  write_file(dir / "PCBOARD.DAT", dat_with_line29("C:\\USERS", 28));
  EXPECT_EQ(failure_text([&] { read_user_directory(files, dir.dos()); }), "ERROR 62");
  write_file(dir / "PCBOARD.DAT", dat_with_line29("C:\\USERS", 29));  // exactly 29 lines is enough
  EXPECT_EQ(read_user_directory(files, dir.dos()), "C:\\");
}

// ---- USERS

Record user_record(std::uint8_t security) {
  namespace f = users14;
  Record r(f::kLength);
  r.put_text(f::city, "SPRINGFIELD, IL");
  r.put_text(f::data_phone, "217-555-0142");
  r.put_text(f::home_phone, "217-555-0143");
  r.put_text(f::last_call_date, "261221");
  r.put_text(f::last_call_time, "19:42");
  r.put_byte(f::security_level, security);
  r.put_int16(f::times_on, -3);
  r.put_byte(f::page_length, 23);
  r.put_int16(f::uploads, 7);
  r.put_int16(f::downloads, 93);
  return r;
}

TEST(Users, FieldsIntoTheCallerRecord) {
  CallerRecord c = default_caller({});
  c = fill_from_users(user_record(100), c);
  EXPECT_EQ(c.city, "SPRINGFIELD, IL");
  EXPECT_EQ(c.data_phone, "217-555-0142 ");  // all 13 characters
  EXPECT_EQ(c.home_phone, "217-555-0143 ");
  EXPECT_EQ(c.last_call_date, "12/21/26");
  EXPECT_EQ(c.last_call_time, "19:42");
  EXPECT_EQ(c.security_level, "100");
  EXPECT_EQ(c.times_on, "-3");
  EXPECT_EQ(c.page_length, "23");
  EXPECT_EQ(c.upload_count, 7);
  EXPECT_EQ(c.download_count, 93);

  struct Case {
    std::uint8_t byte;
    const char* level;
  } levels[] = {{0, "0"}, {255, "255"}, {10, "10"}};  // 0 is what the host gave, not the sysop's 255
  for (const auto& t : levels) {
    c = fill_from_users(user_record(t.byte), c);
    EXPECT_EQ(c.security_level, t.level);
  }
  EXPECT_EQ(yymmdd_to_mmddyy("      "), "  /  /  ");
}

// Only a record wholly inside the file is a caller; nothing is created.
TEST(Users, RecordByNumberOnlyWhollyInsideTheFile) {
  TempDir dir;
  PosixFileSystem files;
  const std::string two = user_record(20).bytes() + user_record(30).bytes();
  write_file(dir / "USERS", two);
  CallerRecord c = default_caller({});
  c.record_number = 2;
  c = read_users(files, dir.dos(), c);
  EXPECT_EQ(c.security_level, "30");

  struct Case {
    std::int16_t record;
    std::string directory;
    const char* failure;
  } cases[] = {
      {3, dir.dos(), "Caller Not Found In USERS file!"},  // past the end
      {0, dir.dos(), "ERROR 63"},
      {-1, dir.dos(), "ERROR 63"},
      {1, dir.dos() + "GONE\\", "ERROR 76"},
      {1, dir.dos() + "EMPTY\\", "Cannot Locate USERS file!"},
  };
  std::filesystem::create_directory(dir / "EMPTY");
  for (const Case& t : cases) {
    c.record_number = t.record;
    EXPECT_EQ(failure_text([&] { c = read_users(files, t.directory, c); }), t.failure) << t.record << t.directory;
  }
  // a record cut short by the end of the file
  write_file(dir / "USERS", two.substr(0, 799));
  c.record_number = 2;
  EXPECT_EQ(failure_text([&] { c = read_users(files, dir.dos(), c); }), "Caller Not Found In USERS file!");
  EXPECT_EQ(test::read_file(dir / "USERS").size(), 799u);  // left unchanged
  EXPECT_FALSE(std::filesystem::exists(dir / "EMPTY" / "USERS"));
}

}  // namespace
}  // namespace zr
