/*
 * Checks the GAPBBS.CNF record, 220 bytes of fixed-width text fields that are padded with blanks
 * or cut to fit. The full record is compared with `kRecord`, which `record_bytes()` joins into one
 * string while checking its offsets. The other tests vary the password, board name and output
 * path, then look at single fields by position. Since no separator stands between fields, they
 * also check that the run of n at 29 has not moved.
 */
#include "dropfiles/gapbbs_cnf.hpp"

#include <gtest/gtest.h>

#include "caller/sysop_password.hpp"
#include "support/writer_call.hpp"

namespace zr::test {
namespace {

// The width of a field is simply the length of `bytes`, so a blank left out of the table makes the
// field too short.
struct Expected {
  std::size_t offset;
  std::string bytes;  // the whole field, blanks included
};

// The record for the sample board, the output path C:\DOORS\ and QVXSYSPW
// set to "door7pw".
const std::vector<Expected> kRecord = {
    {0, "THE SAMPLE BOARD"},                    // board name, fills its 16
    {16, "door7pw      "},                      // sysop password, 13, as set
    {29, "nnnnnnnnnnnn"},                       // 12 lower-case n
    {41, "ANSWERS "},                           // 8
    {49, "CALLERS"},                            // 7, filled
    {56, "DOORS.DAT"},                          // 9, filled
    {65, "FORUM.DAT"},                          // 9, filled
    {74, "NEWS    "},                           // 8
    {82, "EXITN   "},                           // 8
    {90, "PASSWORDS"},                          // 9, filled
    {99, "FSEC     "},                          // 9
    {108, "MSGS     "},                         // 9
    {117, "NEWUSER "},                          // 8
    {125, "ANSWER  "},                          // 8
    {133, "REMOTE   "},                         // 9
    {142, "TCAN     "},                         // 9
    {151, "USERS    "},                         // 9
    {160, "WELCOME "},                          // 8
    {168, "C:\\DOORS\\" + std::string(17, ' ')},  // main directory, 26
    {194, "C:\\DOORS\\" + std::string(17, ' ')},  // general directory, 26
};

// Offsets are checked, not used to place anything: the fields are joined in table order. The
// 16-byte board name and the 13-byte password must bring the string to 29 before the next field is
// added. One wrong width is reported for every field after it.
std::string record_bytes(const std::vector<Expected>& fields) {
  std::string out;
  for (const auto& f : fields) {
    EXPECT_EQ(out.size(), f.offset) << "the table leaves a gap before " << f.offset;
    out += f.bytes;
  }
  return out;
}

TEST(GapbbsCnf, OneRecordOf220BytesAtTheStart) {
  HostWriterCall call;
  call.settings.sysop_password = "door7pw";
  Output out = call.build("GAPBBS.CNF");
  // In-place mode at offset 0 lays the record over the start of an existing file, so bytes from
  // 220 onward in a longer file are kept.
  EXPECT_EQ(out.mode, Output::Mode::in_place);
  EXPECT_EQ(out.offset, 0u);
  ASSERT_EQ(out.bytes.size(), 220u);
  EXPECT_EQ(out.bytes, record_bytes(kRecord));
}

// Nothing in the record may depend on the caller. The local record is matched to the table and the
// remote one to the local.
TEST(GapbbsCnf, SameRecordForALocalCaller) {
  HostWriterCall remote;
  HostWriterCall local(host_caller(local_call()));
  remote.settings.sysop_password = "door7pw";
  local.settings.sysop_password = "door7pw";
  EXPECT_EQ(local.build("GAPBBS.CNF").bytes, record_bytes(kRecord));
  EXPECT_EQ(remote.build("GAPBBS.CNF").bytes, local.build("GAPBBS.CNF").bytes);
}

TEST(GapbbsCnf, PasswordSettingAndDefault) {
  ASSERT_EQ(kSysopPasswordEight.size(), 8u);
  for (char ch : kSysopPasswordEight) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << kSysopPasswordEight;
  // Eight letters and five blanks fill the 13-byte field, which is why the length is asserted
  // first.
  const std::string default_field = std::string(kSysopPasswordEight) + "     ";

  struct Case {
    const char* what;
    bool set;
    std::string value;
    std::string field;
  } cases[] = {
      {"unset", false, "", default_field},
      {"set empty, as DOS cannot", true, "", default_field},
      {"set", true, "Pw-42", "Pw-42        "},
      {"longer than the field", true, "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLM"},
  };
  for (const auto& c : cases) {
    HostWriterCall call;
    // Leaving the setting untouched and assigning an empty string are separate cases, and both
    // must give the default.
    if (c.set) call.settings.sysop_password = c.value;
    Output out = call.build("GAPBBS.CNF");
    ASSERT_EQ(out.bytes.size(), 220u) << c.what;
    EXPECT_EQ(out.bytes.substr(16, 13), c.field) << c.what;
    EXPECT_EQ(out.bytes.substr(29, 12), "nnnnnnnnnnnn") << c.what << ": the next field moved";
  }
}

// An over-long value loses its end: the 23-character board name keeps 16, the last being its own
// blank. Empty values become all blanks, with no default put in. The one output path fills both
// directory fields.
TEST(GapbbsCnf, BoardNameAndPathsCutOrFilled) {
  struct Case {
    std::string board;
    std::string output_path;
    std::string board_field;
    std::string path_field;
  } cases[] = {
      {"A BOARD NAME OF 23 CHRS", "C:\\", "A BOARD NAME OF ", "C:\\" + std::string(23, ' ')},
      {"", "", std::string(16, ' '), std::string(26, ' ')},
      {"X", "D:\\A VERY\\LONG\\DOOR\\FOLDER\\NAME\\", "X" + std::string(15, ' '), "D:\\A VERY\\LONG\\DOOR\\FOLDER"},
  };
  for (const auto& c : cases) {
    HostWriterCall call;
    call.caller.config.board_name = c.board;
    call.output_path = c.output_path;
    Output out = call.build("GAPBBS.CNF");
    ASSERT_EQ(out.bytes.size(), 220u) << c.board;
    EXPECT_EQ(out.bytes.substr(0, 16), c.board_field);
    EXPECT_EQ(out.bytes.substr(168, 26), c.path_field);
    EXPECT_EQ(out.bytes.substr(194, 26), c.path_field);
    EXPECT_EQ(out.bytes.substr(16 + 13, 12), "nnnnnnnnnnnn");
  }
}

}  // namespace
}  // namespace zr::test
