/*
 * Runs the EXITINFO.BBS writer on callers and compares the 903-byte record it returns with bytes
 * laid out by hand. Both the sample and the edge tests go through `exitinfo()`, which also checks
 * that the output replaces the old file. The sample caller is compared with a full dump and a
 * digest, the sysop with a table of adjoining pieces, and the edge cases with one field each.
 * Numbers in the record stand low byte first, and texts are a length byte followed by characters
 * and zero fill, so expected bytes have to be written in that form.
 */
#include "dropfiles/exitinfo_bbs.hpp"

#include <gtest/gtest.h>

#include "support/callers.hpp"
#include "host/expected_record.hpp"
#include "textio/failure.hpp"
#include "support/sha256.hpp"

namespace zr {
namespace {

using test::hostw::hexbytes;
using test::hostw::Piece;

// A Failure thrown by the writer passes straight through here, and the edge cases rely on that to
// see the error number. The mode check does not stop the test, so the bytes come back even when it
// fails.
std::string exitinfo(const CallerRecord& caller) {
  test::WriterCall call(caller);
  const Output out = call.build("EXITINFO.BBS");
  EXPECT_EQ(out.mode, Output::Mode::replace);  // a whole new file, never a record in place
  return out.bytes;
}

// The sample caller's record as its layout note dumps it: three stretches
// of bytes, zeros everywhere else.
std::string sample_record() {
  // Both replacements below must supply exactly as many bytes as they remove. A row with one byte
  // too few would shorten the string and shift everything after it.
  std::string r(903, '\0');
  // 000: BaudRate 2400 = 0x0960; CallCount and the last caller are zero
  r.replace(0x000, 2, hexbytes("60 09"));
  // 0x0F0 is 240, so the first byte is the last one before Name at 241. Fourteen rows of 16 make
  // 0xE0 bytes, ending at 463. LoginSec shows the byte order: 20:15 is 20 * 3600 + 15 * 60 =
  // 72900, or 0x00011CC4, stored as c4 1c 01 00.
  r.replace(0x0F0, 0xE0, hexbytes(
      "00 0d 4a 4f 48 4e 20 51 20 50 55 42 4c 49 43 00 "  // 241: len 13 "JOHN Q PUBLIC"
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 00 0f 53 50 52 49 4e 47 46 49 45 4c "  // 277: len 15 "SPRINGFIELD, IL"
      "44 2c 20 49 4c 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0c "  // 303-318 zero; 319: len 12
      "32 31 37 2d 35 35 35 2d 30 31 34 32 0c 32 31 37 "  // "217-555-0142", 332: len 12 "217
      "2d 35 35 35 2d 30 31 34 33 05 31 39 3a 34 32 08 "  // -555-0143", 345: "19:42", 351: len 8
      "31 32 2d 32 31 2d 32 36 0e 00 00 00 00 00 00 00 "  // "12-21-26", 360: Attrib 0x0E
      "00 00 00 00 00 1e 00 79 00 07 00 5d 00 00 00 00 "  // 373: 30, 375: 121, 377: 7, 379: 93
      "00 00 00 05 00 18 00 00 00 00 00 00 00 00 00 00 "  // 387: Elapsed 5, 389: Len 24
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 05 32 30 3a 31 35 08 31 32 2d 32 32 "  // 420: "20:15", 426: len 8 "12-22
      "2d 32 36 37 00 c4 1c 01 00 00 00 00 00 03 00 00 "  // -26", 435: 55, 437: 72900, 445: 3
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  // 0x280 is 640, so the fifth byte of the first row is offset 644. Four rows of 16 and one of 8
  // make the 0x48 bytes.
  r.replace(0x280, 0x48, hexbytes(
      "00 00 00 00 01 01 01 00 18 00 01 00 00 00 00 00 "  // 644-646: 1 1 1, 647: 0, 648: 24, 650: MNP 1
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 "  // 701: ANSI_Capable 1
      "00 00 00 00 00 00 00 00"));
  return r;
}

TEST(ExitinfoBbs, TheSampleRecordByteForByte) {
  EXPECT_TRUE(covers_record(exitinfo_layout()));
  const std::string out = exitinfo(test::sample_caller());
  ASSERT_EQ(out.size(), 903u);
  EXPECT_EQ(test::hostw::shown(out), test::hostw::shown(sample_record()));
  // The digest does not depend on `sample_record()`, so changing the writer and the dump together
  // still fails here. A deliberate change to the record needs a new digest as well.
  EXPECT_EQ(test::sha256_hex(out), "6182ae064559190fd51108f5d15357e71e2d9f25ebf3c316d5e39c02cc42bcfb");

  // A local caller differs only in BaudRate, which is 0.
  CallerRecord local = test::sample_caller();
  // Five caller fields change together to describe a local call, yet only the rate may show in the
  // record. A port or lock setting leaking into another field would fail the comparison below.
  local.baud_rate = "0";
  local.call_mode = CallMode::local;
  local.comm_port = "COM0";
  local.port_digit = "0";
  local.baud_locked = RateLock::local;
  std::string expected = sample_record();
  expected.replace(0, 2, std::string(2, '\0'));
  EXPECT_EQ(test::hostw::shown(exitinfo(local)), test::hostw::shown(expected));
}

// The sysop at the local keyboard, without graphics, 23 lines a page: every
// field of the record.
TEST(ExitinfoBbs, TheSysopFieldByField) {
  using test::hostw::byte;
  using test::hostw::i16;
  using test::hostw::zeros;
  // `n` counts the characters without the length byte, so the piece is n + 1 bytes long. `pstr(35,
  // "SAM SYSOP")` gives 09, nine characters and 26 zeros, 36 bytes from 241 up to City at 277. The
  // text must not be longer than `n`, because the subtraction is unsigned.
  auto pstr = [](std::size_t n, const std::string& text) {
    return std::string(1, static_cast<char>(text.size())) + text + zeros(n - text.size());
  };
  // Each piece starts where the one before it ends, and the last runs from 704 to 903, so the
  // table covers the whole record. A changed width therefore means moving every later offset.
  // Attrib is 0x06 here against 0x0E for the sample caller, the difference being the ANSI bit
  // 0x08.
  const std::vector<Piece> pieces = {
      {0, zeros(2), "BaudRate: local"},
      {2, zeros(4), "CallCount"},
      {6, zeros(36), "LastCallerName"},
      {42, zeros(36), "LastCallerAlias"},
      {78, zeros(92), "SysInfo spare"},
      {170, zeros(9), "TimeLog.StartDate"},
      {179, zeros(48), "BusyPerHour"},
      {227, zeros(14), "BusyPerDay"},
      {241, pstr(35, "SAM SYSOP"), "Name"},
      {277, pstr(25, "SYSOP CITY, ST"), "City"},
      {303, zeros(16), "reserved: no password in the old layout"},
      {319, pstr(12, "555-555-0100"), "DataPhone, the blank in column 13 trimmed"},
      {332, pstr(12, "555-555-0101"), "HomePhone"},
      {345, pstr(5, "23:59"), "LastTime"},
      {351, pstr(8, "12-20-26"), "LastDate with dashes"},
      {360, byte(0x06), "Attrib: clear screen, more prompt, no ANSI"},
      {361, zeros(4), "Flags"},
      {365, zeros(8), "Credit, Pending, TimesPosted, HighMsgRead"},
      {373, i16(110), "SecLvl"},
      {375, i16(812), "Times"},
      {377, i16(40), "Ups"},
      {379, i16(12), "Downs"},
      {381, i16(0), "UpK"},
      {383, i16(0), "DownK"},
      {385, i16(0), "TodayK"},
      {387, i16(15), "Elapsed"},
      {389, i16(23), "Len"},
      {391, zeros(8), "CombinedPtr, AliasPtr, Birthday"},
      {399, zeros(19), "EventInfo"},
      {418, zeros(2), "NetMailEntered, EchoMailEntered"},
      {420, pstr(5, "09:30"), "LoginTime"},
      {426, pstr(8, "12-22-26"), "LoginDate"},
      {435, i16(115), "TmLimit: minutes left"},
      {437, hexbytes("98 85 00 00"), "LoginSec: 09:30 is 34200"},
      {441, zeros(4), "Credit"},
      {445, i16(1), "UserRecNum"},
      {447, zeros(4), "ReadThru, PageTimes"},
      {451, i16(0), "DownLimit"},
      {453, zeros(2), "WantChat, GosubLevel"},
      {455, zeros(180), "GosubData"},
      {635, zeros(9), "Menu"},
      {644, hexbytes("01 01 00 00"), "ScreenClear, MorePrompts, GraphicsMode off, ExternEdit"},
      {648, i16(23), "ScreenLength"},
      {650, byte(1), "MNP_Connect"},
      {651, zeros(49), "ChatReason"},
      {700, zeros(4), "ExternLogoff, ANSI_Capable off, CurrentLanguage, RIP_Active"},
      {704, zeros(199), "ExtraSpace"},
  };
  test::hostw::expect_pieces(exitinfo(test::local_sysop()), pieces);
}

// The connect rate is capped, never wrapped; other 16-bit fields from a
// caller text take their low 16 bits or fail with error 6; the download
// limit stays in 0 to 32767; texts are cut to their fields.
TEST(ExitinfoBbs, NumbersAtTheEdgesOfTheirFields) {
  // `set` is a plain function pointer, so the lambdas in the table cannot capture anything and
  // must carry their values as literals.
  struct Case {
    const char* what;
    void (*set)(CallerRecord&);
    std::size_t offset;
    // The length also decides how much of the record is compared. Security 65535 and -1 share the
    // bytes ff ff, while 65536 and -32769 fit neither the signed nor the unsigned 16-bit range and
    // fail. For the download limit, 100 - 300 = -200 is raised to 0, and 32767 + 32768 = 65535 is
    // lowered to 32767, stored as ff 7f.
    std::string bytes;  // empty: the writer fails with error 6
  } cases[] = {
      {"rate 115200", [](CallerRecord& c) { c.baud_rate = "115200"; }, 0, hexbytes("ff ff")},
      {"rate 65535", [](CallerRecord& c) { c.baud_rate = "65535"; }, 0, hexbytes("ff ff")},
      {"rate 57600", [](CallerRecord& c) { c.baud_rate = "57600"; }, 0, hexbytes("00 e1")},
      {"a rate below 0, locked from ZR.DAT", [](CallerRecord& c) { c.baud_rate = "-9600"; }, 0, hexbytes("00 00")},
      {"security 65535", [](CallerRecord& c) { c.security_level = "65535"; }, 373, hexbytes("ff ff")},
      {"security -1", [](CallerRecord& c) { c.security_level = "-1"; }, 373, hexbytes("ff ff")},
      {"security 65536", [](CallerRecord& c) { c.security_level = "65536"; }, 373, ""},
      {"times on -32769", [](CallerRecord& c) { c.times_on = "-32769"; }, 375, ""},
      {"page length 40000", [](CallerRecord& c) { c.page_length = "40000"; }, 389, hexbytes("40 9c")},
      {"uploads -1", [](CallerRecord& c) { c.upload_count = -1; }, 377, hexbytes("ff ff")},
      {"download limit below what was taken",
       [](CallerRecord& c) { c.download_k_limit = 100; c.download_k_today = 300; }, 451, hexbytes("00 00")},
      {"download limit 32767 - (-32768)",
       [](CallerRecord& c) { c.download_k_limit = 32767; c.download_k_today = -32768; }, 451, hexbytes("ff 7f")},
      {"a 40-character name", [](CallerRecord& c) { c.full_name = std::string(40, 'N'); }, 241,
       "\x23" + std::string(35, 'N')},
      {"no page length: no more prompt", [](CallerRecord& c) { c.page_length = "0"; }, 644, hexbytes("01 00")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh caller for every case keeps one case's edit out of the next.
    CallerRecord c = test::sample_caller();
    k.set(c);
    if (k.bytes.empty()) {
      try {
        exitinfo(c);
        // Reached only when the writer returned instead of throwing, so a value that is silently
        // accepted fails the case.
        ADD_FAILURE() << "written";
      } catch (const Failure& f) {
        EXPECT_EQ(f.error_number(), err::overflow);
      }
      continue;
    }
    const std::string out = exitinfo(c);
    ASSERT_EQ(out.size(), 903u);
    // Only the field under test is compared, and the size check above keeps the offset inside the
    // record.
    EXPECT_EQ(test::hostw::shown(out.substr(k.offset, k.bytes.size())), test::hostw::shown(k.bytes));
  }
}

}  // namespace
}  // namespace zr
