// PCB12, PCB14 and AUNTIE on the sample BBS: the host's call record and the
// caller's user record written for the door into a folder of its own.
#include <gtest/gtest.h>

#include "doortypes/sample_bbs_run.hpp"
#include "host/expected_record.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"

namespace zr::test {
namespace {

using PcboardDoorTypes = SampleBbsRun;

// The door type's three kinds are written, PCBOARD.DAT last.
void expect_third_kind(const InProcessRun& zr, const TempDir& out, const char*) {
  // The screen text is streamed into the exit code and screen checks, so a failing run reports
  // what the converter printed.
  EXPECT_EQ(zr.exit_code, 0) << zr.screen;
  EXPECT_TRUE(fs::exists(out / "PCBOARD.DAT"));
  // The kinds are matched as one comma-joined string, so a missing kind or a changed order fails
  // here even when the file exists.
  EXPECT_NE(zr.screen.find("PCBOARD.SYS, USERS, PCBOARD.DAT"), std::string::npos) << zr.screen;
}

TEST_F(PcboardDoorTypes, Pcb14WritesTheCallAndUserRecords) {
  // Taken before the run, this maps each file under drive C to its bytes. The output goes to a
  // folder outside drive C, so the comparison at the end fails if a host file is changed, added or
  // removed.
  const auto before = host_files();
  zr.run("PCB14");
  EXPECT_NE(zr.screen.find("Conversion requested to PCBoard 14.1."), std::string::npos) << zr.screen;
  EXPECT_NE(zr.screen.find("PCBOARD.SYS, USERS, "), std::string::npos) << zr.screen;
  expect_third_kind(zr, out, "PCBOARD.DAT(14)");

  const std::string sys = read_file(out / "PCBOARD.SYS");
  // A fatal check, because the offsets below mean nothing in a record of another length.
  ASSERT_EQ(sys.size(), 128u);
  // Each piece is an offset, the bytes expected there and a label. Numbers are stored low byte
  // first: the logon 20 * 60 + 17 is 1217, and 00 00 7A 43 is the single 0x437A0000, or 250.0.
  // Bytes 56 to 83 and 112 to 120 are not listed, hence whole is false.
  expect_pieces(sys, {
      {0, "-1 0 0-1", "screen on, printer off, bell off, alarm on"},
      {8, "  0YU", "blank, error-corrected off, graphics, chat status"},
      {13, "2400 2400 ", "port and connect speed, blank kept"},
      {23, i16(3), "user record number"},
      {25, "JOHN" + blanks(11), "first name"},
      {40, "SECRET" + blanks(6), "password"},
      {52, i16(20 * 60 + 17), "logon: the run's start 20:17, in minutes"},
      {54, i16(5), "time used, as the caller record holds it"},
      {84, "JOHN Q PUBLIC" + blanks(12), "full name"},
      {109, i16(55), "minutes left: 45 plus 10 added"},
      {111, byte(1), "node 1"},
      {121, hexbytes("00 00 7A 43"), "IEEE single 250.0"},
      {125, "2  ", "port digit, two blanks"},
  }, /*whole=*/false);

  // USERS holds the caller's record at record 3; the two before it are zero bytes.
  const std::string users = read_file(out / "USERS");
  // Record n starts at (n - 1) * 400, so record 3 fills bytes 800 to 1199 and a new file ends at
  // 1200. A shorter file must stop the test here, as substr throws when it starts past the end.
  ASSERT_EQ(users.size(), 3u * 400);
  EXPECT_EQ(users.substr(0, 800), zeros(800));
  // Both callers start from the same defaults and go through the same reader, so a difference
  // between them can only come from the bytes of the two records.
  CallerRecord from_host = default_caller(kNow);
  CallerRecord from_door = default_caller(kNow);
  from_host = fill_from_users(Record(read_file(users_file()).substr(800, 400)), from_host);
  from_door = fill_from_users(Record(users.substr(800, 400)), from_door);
  // The literal city shows that the record really was read; comparing the two callers alone would
  // also pass if both had kept their defaults.
  EXPECT_EQ(from_door.city, "SPRINGFIELD, IL");
  EXPECT_EQ(from_door.city, from_host.city);
  EXPECT_EQ(from_door.data_phone, from_host.data_phone);
  EXPECT_EQ(from_door.home_phone, from_host.home_phone);
  EXPECT_EQ(from_door.security_level, from_host.security_level);
  EXPECT_EQ(from_door.times_on, from_host.times_on);
  EXPECT_EQ(from_door.page_length, from_host.page_length);
  EXPECT_EQ(from_door.upload_count, from_host.upload_count);
  EXPECT_EQ(from_door.download_count, from_host.download_count);
  EXPECT_EQ(from_door.last_call_date, from_host.last_call_date);
  EXPECT_EQ(from_door.last_call_time, from_host.last_call_time);
  // Checked on the raw bytes, so the blank padding to 25 is covered without relying on the reader.
  EXPECT_EQ(users.substr(800, 25), "JOHN Q PUBLIC" + blanks(12));

  EXPECT_EQ(host_files(), before);
}

TEST_F(PcboardDoorTypes, Pcb12WritesTheCallAndUserRecords) {
  const auto before = host_files();
  zr.run("PCB12");
  EXPECT_NE(zr.screen.find("Conversion requested to PCBoard 12.1."), std::string::npos) << zr.screen;
  expect_third_kind(zr, out, "PCBOARD.DAT(12)");

  const std::string sys = read_file(out / "PCBOARD.SYS");
  ASSERT_EQ(sys.size(), 128u);
  // The logon is 20 * 3600 + 17 * 60 = 73020, whole minutes only. In the MBF bytes the last, 91,
  // is the exponent with a bias of 128, giving 2 to the 17th times a fraction of 0.557.
  expect_pieces(sys, {
      {0, "-1 0 0-1  ", "flags, two blanks"},
      {10, "2400", "speed in 4"},
      {14, "JOHN Q PUBLIC" + blanks(14), "full name in 27"},
      {41, "JOHN" + blanks(11), "first name"},
      {56, "-1", "graphics on an eight-bit line"},
      {70, i16(3), "user record number"},
      {72, hexbytes("00 9E 0E 91"), "MBF single 73020: the run's start 20:17 in seconds"},
      {84, "20:17", "logon time"},
      {127, "U", "last byte"},
  }, /*whole=*/false);

  const std::string users = read_file(out / "USERS");
  ASSERT_EQ(users.size(), 3u * 256);
  EXPECT_EQ(users.substr(0, 512), zeros(512));
  // Offsets count from the start of record 3, since the first 2 * 256 = 512 bytes are cut off.
  expect_pieces(users.substr(512), {
      {0, "JOHN Q PUBLIC" + blanks(12), "caller's name"},
      {25, "SPRINGFIELD, IL" + blanks(9), "city from the host's record"},
      {61, "217-555-0142 217-555-0143 ", "data and home phone"},
      {87, "12-21-26", "last call 12/21/26"},
      {113, "262112", "year, day, month"},
      {119, i16(30), "security level"},
      {121, i16(121), "number of calls"},
      {169, hexbytes("00 00 00 00 00 00 7A 8A"), "MBF double 1000.0"},
  }, /*whole=*/false);

  EXPECT_EQ(host_files(), before);
}

TEST_F(PcboardDoorTypes, AuntieWritesTheCallRecordAsAuntieSys) {
  zr.run("AUNTIE");
  EXPECT_EQ(zr.exit_code, 0) << zr.screen;
  EXPECT_NE(zr.screen.find("Conversion requested to AUNTIE BBS."), std::string::npos) << zr.screen;
  // The screen gives the kind's name while the file on disk is AUNTIE.SYS, so the next check makes
  // sure that no file got the name shown.
  EXPECT_NE(zr.screen.find("                 PCBOARD.SYS\n"), std::string::npos) << zr.screen;  // the name shown
  EXPECT_FALSE(fs::exists(out / "PCBOARD.SYS"));
  const std::string sys = read_file(out / "AUNTIE.SYS");
  ASSERT_EQ(sys.size(), 128u);

  // The same record PCBOARD.SYS(14) writes.
  TempDir other;
  // The second run gets an empty folder, so its record cannot pick up bytes from an earlier file.
  zr.env.set("QVXOUT", other.dos());
  zr.run("PCBOARD.SYS(14)");
  EXPECT_EQ(read_file(other / "PCBOARD.SYS"), sys);
}

TEST_F(PcboardDoorTypes, RecordsAreWrittenInPlaceOverLongerFiles) {
  // 128 bytes for the record and a tail of 72 that must survive.
  write_file(out / "PCBOARD.SYS", std::string(200, 'x'));
  std::string users;
  // A different letter for each record shows at once which one was overwritten or moved.
  for (char c : std::string("ABCDE")) users += std::string(400, c);
  write_file(out / "USERS", users);

  zr.run("PCBOARD.SYS(14)");
  ASSERT_EQ(zr.exit_code, 0) << zr.screen;
  const std::string sys = read_file(out / "PCBOARD.SYS");
  // Still 200 bytes: the file is neither cut to the record's 128 nor lengthened.
  ASSERT_EQ(sys.size(), 200u);
  EXPECT_EQ(sys.substr(84, 13), "JOHN Q PUBLIC");
  EXPECT_EQ(sys.substr(128), std::string(72, 'x'));

  zr.run("USERS(14)");
  ASSERT_EQ(zr.exit_code, 0) << zr.screen;
  const std::string after = read_file(out / "USERS");
  ASSERT_EQ(after.size(), 2000u);
  EXPECT_EQ(after.substr(0, 800), users.substr(0, 800));       // records 1 and 2
  EXPECT_EQ(after.substr(800, 13), "JOHN Q PUBLIC");            // record 3, the caller's
  EXPECT_EQ(after.substr(1200), users.substr(1200));           // records 4 and 5
}

TEST_F(PcboardDoorTypes, Users12InPlaceKeepsTheOtherRecords) {
  std::string users;
  // Four records of 256 bytes; the caller's is the third, bytes 512 to 767, so the D record from
  // 768 on shows that nothing spills over.
  for (char c : std::string("ABCD")) users += std::string(256, c);
  write_file(out / "USERS", users);
  zr.run("USERS(12)");
  ASSERT_EQ(zr.exit_code, 0) << zr.screen;
  const std::string after = read_file(out / "USERS");
  ASSERT_EQ(after.size(), 1024u);
  EXPECT_EQ(after.substr(0, 512), users.substr(0, 512));
  EXPECT_EQ(after.substr(512, 13), "JOHN Q PUBLIC");
  EXPECT_EQ(after.substr(768), users.substr(768));
}

TEST_F(PcboardDoorTypes, SysopStaysRecognisedForALaterDoorwayFile) {
  // The system operator online: PCBOARD.SYS names him, so he is record 1.
  Record sys(read_file(host("PCBOARD.SYS")));
  sys.put_text(pcboard_sys14::full_name, "SAM SYSOP");
  write_file(host("PCBOARD.SYS"), sys.bytes());
  TempDir doorway;
  set_doorway(doorway.dos(), "DOOR.SYS");

  zr.run("AUNTIE -D");
  ASSERT_EQ(zr.exit_code, 0) << zr.screen;
  EXPECT_EQ(read_file(out / "AUNTIE.SYS").substr(8, 1), " ");  // no sysop letter in the record
  const auto door_sys = crlf_lines(read_file(doorway / "DOOR.SYS"));
  // Guards index 25, the highest one used below.
  ASSERT_GE(door_sys.size(), 26u);
  EXPECT_EQ(door_sys[9], "SYSOP");  // line 10: the sysop is still known
  EXPECT_EQ(door_sys[25], "1");     // line 26: record 1

  zr.run("USERS(14)");
  ASSERT_EQ(zr.exit_code, 0) << zr.screen;
  // Record 1 starts at byte 0, so nothing is filled in before it; record 3 would have given 1200
  // bytes.
  EXPECT_EQ(read_file(out / "USERS").size(), 400u);  // record 1 only
}

}  // namespace
}  // namespace zr::test
