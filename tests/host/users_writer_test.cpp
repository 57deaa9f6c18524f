// USERS written for doors: the caller's record in the 12 and the 14.x layout.
#include <gtest/gtest.h>

#include "support/callers.hpp"
#include "host/expected_record.hpp"
#include "host/host_writers.hpp"
#include "host/users.hpp"
#include "textio/failure.hpp"

namespace zr::test {
namespace {

// Builds one record with the named writer and hands back the whole Output, so a caller can check
// the file offset as well as the bytes. A Failure raised while building is not caught here;
// error_of depends on it coming through.
Output users(std::string_view writer, const CallerRecord& c) {
  WriterCall call(c);
  Output out = call.build(writer);
  EXPECT_EQ(out.mode, Output::Mode::in_place);
  return out;
}

// These two keep the record's bytes and drop its offset, for tests that look at fields by position
// within the record.
std::string users12(const CallerRecord& c) { return users("USERS(12)", c).bytes; }
std::string users14(const CallerRecord& c) { return users("USERS(14)", c).bytes; }

// Gives the number of the Failure the writer raised, or 0 when the record was built, so a 0 in a
// table of expected errors means success. An exception of another type is not caught and fails the
// test.
int error_of(std::string_view writer, const CallerRecord& c) {
  try {
    users(writer, c);
  } catch (const Failure& f) {
    return f.error_number();
  }
  return 0;
}

TEST(Users12, RemoteCaller) {
  const Output out = users("USERS(12)", sample_caller());
  // Records count from 1 and are 256 bytes long in this layout, so record 3 starts after two whole
  // records, at byte 512.
  EXPECT_EQ(out.offset, 2u * 256);  // record 3
  // The pieces join without gaps: each starts where the one before it ends, and the last runs from
  // 177 for 79 bytes to 256. Changing a field's width therefore shifts the offsets after it. The
  // MBF double can be checked by hand: exponent byte 8A less 80 is 10, and 7A with its implied top
  // bit is FA, or 250/256, which times 1024 gives 1000.
  expect_pieces(out.bytes, {
      {0, "JOHN Q PUBLIC" + blanks(12), "caller's name"},
      {25, "SPRINGFIELD, IL" + blanks(9), "city"},
      {49, "SECRET" + blanks(6), "password"},
      {61, "217-555-0142 ", "business (data) phone"},
      {74, "217-555-0143 ", "home (voice) phone"},
      {87, "12-21-26", "last call MM-DD-YY"},
      {95, blanks(5), "five blanks"},
      {100, "N", "\"N\""},
      {101, "N", "\"N\""},
      {102, "000000000", "nine zero digits"},
      {111, "0", "\"0\""},
      {112, "N", "\"N\""},
      {113, "262112", "last call as year, day, month"},
      {119, i16(30), "security level"},
      {121, i16(121), "number of calls"},
      {123, i16(24), "page length"},
      {125, zeros(20), "ten integers 0"},
      {145, i16(7), "uploads"},
      {147, i16(93), "downloads"},
      {149, i16(5), "time used"},
      {151, " ", "a blank"},
      {152, "262112", "year, day, month again"},
      {158, i16(30), "security level again"},
      {160, "100000000", "a one and eight zeros"},
      {169, hexbytes("00 00 00 00 00 00 7A 8A"), "MBF double 1000.0"},
      {177, blanks(79), "thirty, thirty and nineteen blanks"},
  });
}

TEST(Users12, LocalSysop) {
  const Output out = users("USERS(12)", local_sysop());
  EXPECT_EQ(out.offset, 0u);  // record 1, the system operator's
  // The one-character fields and the nine zeros are checked here as a single 13-byte piece from
  // 100 to 113. The literal is written in two parts that the language joins.
  expect_pieces(out.bytes, {
      {0, "SAM SYSOP" + blanks(16), "caller's name"},
      {25, "SYSOP CITY, ST" + blanks(10), "city"},
      {49, "MASTER" + blanks(6), "password"},
      {61, "555-555-0100 ", "business (data) phone"},
      {74, "555-555-0101 ", "home (voice) phone"},
      {87, "12-20-26", "last call MM-DD-YY"},
      {95, blanks(5), "five blanks"},
      {100, "NN000000000" "0N", "\"N\", \"N\", nine zeros, \"0\", \"N\""},
      {113, "262012", "last call as year, day, month"},
      {119, i16(110), "security level"},
      {121, i16(812), "number of calls"},
      {123, i16(23), "page length"},
      {125, zeros(20), "ten integers 0"},
      {145, i16(40), "uploads"},
      {147, i16(12), "downloads"},
      {149, i16(15), "time used"},
      {151, " ", "a blank"},
      {152, "262012", "year, day, month again"},
      {158, i16(110), "security level again"},
      {160, "100000000", "a one and eight zeros"},
      {169, hexbytes("00 00 00 00 00 00 7A 8A"), "MBF double 1000.0"},
      {177, blanks(79), "blanks to the end"},
  });
}

TEST(Users14, RemoteCaller) {
  const Output out = users("USERS(14)", sample_caller());
  // This layout's records are 400 bytes, so the same record 3 starts at byte 800.
  EXPECT_EQ(out.offset, 2u * 400);  // record 3
  // Unlike the 12 layout, the security level and page length take one byte each instead of a
  // 16-bit integer, which narrows the values they can hold. The last call date goes in three
  // times: as last call, last directory scan and expiry. The pieces again meet end to end,
  // finishing at 385 + 15 = 400.
  expect_pieces(out.bytes, {
      {0, "JOHN Q PUBLIC" + blanks(12), "caller's name"},
      {25, "SPRINGFIELD, IL" + blanks(9), "city"},
      {49, "SECRET" + blanks(6), "password"},
      {61, "217-555-0142 ", "business (data) phone"},
      {74, "217-555-0143 ", "home (voice) phone"},
      {87, "261221", "last call YYMMDD"},
      {93, "19:42", "last call time"},
      {98, "N", "expert mode"},
      {99, "Z", "protocol"},
      {100, " ", "a blank"},
      {101, "261221", "last directory scan YYMMDD"},
      {107, byte(30), "security level"},
      {108, i16(121), "number of calls"},
      {110, byte(24), "page length"},
      {111, i16(7), "uploads"},
      {113, i16(93), "downloads"},
      {115, zeros(8), "IEEE double 0: daily file limit"},
      {123, blanks(60), "two comment lines"},
      {183, i16(0), "integer 0"},
      {185, "261221", "expiry YYMMDD"},
      {191, byte(30), "security level after expiry"},
      {192, byte(1), "byte 1"},
      {193, blanks(15), "three conference maps: blanks"},
      {208, zeros(16), "two IEEE doubles 0.0"},
      {224, "N", "delete flag"},
      {225, hexbytes("00 00 80 3F"), "IEEE single 1.0: last message read"},
      {229, zeros(4) + blanks(152), "IEEE single 0.0, then blanks"},
      {385, blanks(15), "fifteen blanks"},
  });
}

TEST(Users14, LocalSysop) {
  const Output out = users("USERS(14)", local_sysop());
  EXPECT_EQ(out.offset, 0u);
  // The level 110 and page length 23 both fit their single bytes, while the 812 calls need the
  // 16-bit field at 108.
  expect_pieces(out.bytes, {
      {0, "SAM SYSOP" + blanks(16), "caller's name"},
      {25, "SYSOP CITY, ST" + blanks(10), "city"},
      {49, "MASTER" + blanks(6), "password"},
      {61, "555-555-0100 ", "business (data) phone"},
      {74, "555-555-0101 ", "home (voice) phone"},
      {87, "261220", "last call YYMMDD"},
      {93, "23:59", "last call time"},
      {98, "NZ ", "expert mode, protocol, a blank"},
      {101, "261220", "last directory scan YYMMDD"},
      {107, byte(110), "security level"},
      {108, i16(812), "number of calls"},
      {110, byte(23), "page length"},
      {111, i16(40), "uploads"},
      {113, i16(12), "downloads"},
      {115, zeros(8), "IEEE double 0"},
      {123, blanks(60), "two comment lines"},
      {183, i16(0), "integer 0"},
      {185, "261220", "expiry YYMMDD"},
      {191, byte(110), "security level after expiry"},
      {192, byte(1), "byte 1"},
      {193, blanks(15), "conference maps"},
      {208, zeros(16), "two IEEE doubles 0.0"},
      {224, "N", "delete flag"},
      {225, hexbytes("00 00 80 3F"), "IEEE single 1.0"},
      {229, zeros(4) + blanks(152), "IEEE single 0.0, then blanks"},
      {385, blanks(15), "fifteen blanks"},
  });
}

TEST(Users, LockedCallerLevelCappedAt255) {
  const CallerRecord c = locked_caller();  // security level "300"
  // The 12 layout's 16-bit field could hold 300, yet 255 is expected there too: the cap belongs to
  // the level, not to the field's width. The lists name just the two places where the level is
  // stored, and pass false as the last argument, unlike the full-record checks.
  expect_pieces(users12(c), {{119, i16(255), "capped level"}, {158, i16(255), "capped level"}}, false);
  expect_pieces(users14(c), {{107, byte(255), "capped level"}, {191, byte(255), "capped level"}}, false);
}

TEST(Users, CappedLevel) {
  struct Case {
    const char* level;
    int expected;
  } cases[] = {{"300", 255}, {"256", 255}, {"255", 255}, {"10", 10}, {"0", 0}, {"99.6", 100}, {"X", 0}};
  // Levels arrive as text: 99.6 is rounded up to 100, and text that is no number counts as 0
  // instead of failing.
  for (const auto& k : cases) {
    CallerRecord c = sample_caller();
    c.security_level = k.level;
    EXPECT_EQ(users12(c).substr(119, 2), i16(static_cast<std::int16_t>(k.expected))) << k.level;
    EXPECT_EQ(users14(c).substr(107, 1), byte(static_cast<unsigned>(k.expected))) << k.level;
  }
}

TEST(Users, DateForms) {
  struct Case {
    const char* date;
    const char* mm_dd_yy;  // 12 layout, offset 87
    const char* yyddmm;    // 12 layout, offsets 113 and 152
    const char* yymmdd;    // 14 layout, offsets 87, 101 and 185
  } cases[] = {
      {"03/07/91", "03-07-91", "910703", "910307"},
      {"12/31/99", "12-31-99", "993112", "991231"},
      {"  /  /  ", "  -  -  ", "      ", "      "},  // blanks are moved, not checked
  };
  // The first date has a day and a month that are both valid as either, so swapping them would
  // still look like a date; 910703 against 910307 tells the two layouts' orders apart.
  for (const auto& k : cases) {
    CallerRecord c = sample_caller();
    c.last_call_date = k.date;
    const std::string r12 = users12(c);
    const std::string r14 = users14(c);
    EXPECT_EQ(r12.substr(87, 8), k.mm_dd_yy) << k.date;
    EXPECT_EQ(r12.substr(113, 6), k.yyddmm) << k.date;
    EXPECT_EQ(r12.substr(152, 6), k.yyddmm) << k.date;
    EXPECT_EQ(r14.substr(87, 6), k.yymmdd) << k.date;
    EXPECT_EQ(r14.substr(101, 6), k.yymmdd) << k.date;
    EXPECT_EQ(r14.substr(185, 6), k.yymmdd) << k.date;
  }
}

TEST(Users14, DateIsSplitAtItsSlashes) {
  CallerRecord c = sample_caller();
  // Year, month and day are joined as 2026, 1 and 2, giving 202612, which happens to fill the
  // six-character field exactly.
  c.last_call_date = "1/2/2026";  // parts of other lengths are joined as they are
  EXPECT_EQ(users14(c).substr(87, 6), "202612");
  c.last_call_date = "12-21-26";
  // Two slashes are needed to find three parts: this date has none and the next has one, and both
  // fail.
  EXPECT_EQ(error_of("USERS(14)", c), err::invalid_argument);
  c.last_call_date = "12/2126";
  EXPECT_EQ(error_of("USERS(14)", c), err::invalid_argument);
  EXPECT_EQ(error_of("USERS(12)", c), 0);  // the 12 layout moves characters only
}

TEST(Users, FailuresOfTheRecord) {
  struct Case {
    const char* what;
    void (*change)(CallerRecord&);
    int error12;
    int error14;
  } cases[] = {
      {"record 0", [](CallerRecord& c) { c.record_number = 0; }, err::bad_record_number, err::bad_record_number},
      {"record -1", [](CallerRecord& c) { c.record_number = -1; }, err::bad_record_number, err::bad_record_number},
      {"page length 300", [](CallerRecord& c) { c.page_length = "300"; }, 0, err::invalid_argument},
      {"page length -1", [](CallerRecord& c) { c.page_length = "-1"; }, 0, err::invalid_argument},
      {"level below 0", [](CallerRecord& c) { c.security_level = "-5"; }, 0, err::invalid_argument},
      {"calls beyond 16 bits", [](CallerRecord& c) { c.times_on = "40000"; }, err::overflow, err::overflow},
  };
  // Each row starts from a fresh sample caller, so one change can't affect the next. Page lengths
  // 300 and -1 and level -5 fit a 16-bit integer but not a byte, so they fail in the 14 layout
  // alone; the cap on levels works only from above. 40000 calls exceed 32767, the limit of the
  // 16-bit field both layouts use.
  for (const auto& k : cases) {
    CallerRecord c = sample_caller();
    k.change(c);
    EXPECT_EQ(error_of("USERS(12)", c), k.error12) << k.what;
    EXPECT_EQ(error_of("USERS(14)", c), k.error14) << k.what;
  }
}

TEST(Users, LongCityCutTo24) {
  CallerRecord c = sample_caller();
  c.city = "A VERY LONG CITY NAME, STATE";
  EXPECT_EQ(users12(c).substr(25, 24), "A VERY LONG CITY NAME, S");
  EXPECT_EQ(users14(c).substr(25, 24), "A VERY LONG CITY NAME, S");
  // The password begins right after the city, at 49, so finding it intact shows that the
  // 28-character city did not run over its field.
  EXPECT_EQ(users14(c).substr(49, 6), "SECRET");
}

TEST(Users14, ReadsBackThroughTheHostLayout) {
  const CallerRecord written = sample_caller();
  CallerRecord read = default_caller(DateTime{});
  // The host's reader parses what the door writer made, so a field moved in just one of them shows
  // up here. The phones match with their trailing blank because the reader keeps all 13
  // characters, and 261221 is turned back into 12/21/26.
  read = fill_from_users(Record(users14(written)), read);
  EXPECT_EQ(read.city, written.city);
  EXPECT_EQ(read.data_phone, written.data_phone);
  EXPECT_EQ(read.home_phone, written.home_phone);
  EXPECT_EQ(read.security_level, "30");
  EXPECT_EQ(read.times_on, "121");
  EXPECT_EQ(read.page_length, "24");
  EXPECT_EQ(read.upload_count, 7);
  EXPECT_EQ(read.download_count, 93);
  EXPECT_EQ(read.last_call_date, "12/21/26");
  EXPECT_EQ(read.last_call_time, "19:42");
}

}  // namespace
}  // namespace zr::test
