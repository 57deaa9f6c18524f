// PCBOARD.SYS written for doors, in the 12.1 and the 14.x layout.
#include <gtest/gtest.h>

#include "support/callers.hpp"
#include "host/expected_record.hpp"
#include "host/host_writers.hpp"
#include "host/pcboard_sys.hpp"
#include "textio/failure.hpp"

namespace zr::test {
namespace {

// The record is written over the start of a file rather than replacing it, hence the check of mode
// and offset. The caller comes in as const because, unlike sys14, nothing is handed back.
std::string sys12(const CallerRecord& c) {
  WriterCall call(c);
  Output out = call.build("PCBOARD.SYS(12)");
  EXPECT_EQ(out.mode, Output::Mode::in_place);
  EXPECT_EQ(out.offset, 0u);  // the first 128 bytes of the file
  return out.bytes;
}

std::string sys14(CallerRecord& c) {
  WriterCall call(c);
  Output out = call.build("PCBOARD.SYS(14)");
  // Copied back after the build, so a test can see what the writer left in the caller record. This
  // is why the parameter is a plain reference and callers pass a named record, not a temporary.
  c = call.caller;
  EXPECT_EQ(out.mode, Output::Mode::in_place);
  EXPECT_EQ(out.offset, 0u);
  return out.bytes;
}

// The rows run without a gap from byte 0 to 127, so a changed width shows up as a shifted table.
// Logon time is kept in seconds: 20:15 is 1215 minutes, times 60 is 72900. In its MBF bytes the
// exponent comes last: 91h less 80h is 17, and 72900 / 2^17 is about 0.556, the mantissa stored
// low byte first with its top bit implied.
TEST(PcboardSys12, RemoteCaller) {
  expect_pieces(sys12(sample_caller()), {
      {0, "-1", "screen display on"},
      {2, " 0", "printer off"},
      {4, " 0", "page bell off"},
      {6, "-1", "caller alarm on"},
      {8, blanks(2), "two blanks"},
      {10, "2400", "speed \"2400 \" cut to 4"},
      {14, "JOHN Q PUBLIC" + blanks(14), "full name in 27"},
      {41, "JOHN" + blanks(11), "first name in 15"},
      {56, "-1", "graphics on an eight-bit line"},
      {58, "SECRET" + blanks(6), "password"},
      {70, i16(3), "user record number"},
      {72, hexbytes("00 62 0E 91"), "MBF single 72900: 20:15 in seconds"},
      {76, zeros(4), "MBF single 0: no time allowed"},
      {80, zeros(4), "MBF single zero"},
      {84, "20:15", "logon time"},
      {89, i16(1), "integer 1"},
      {91, i16(-1) + zeros(14) + blanks(2), "integer -1, seven integers 0, two blanks"},
      {109, i16(0), "added minutes"},
      {111, zeros(8), "MBF double 0: download limit"},
      {119, i16(0), "credit minutes"},
      {121, blanks(4), "four blanks"},
      {125, " 0", "\" 0\""},
      {127, "U", "\"U\""},
  });
}

// A local call replaces the held rate "0" by the word Local, of which four letters fit. Added and
// credit minutes keep fields of their own, and the 115 minutes left appear nowhere in this layout:
// the time field at 76 is the time allowed, which is zero here.
TEST(PcboardSys12, LocalSysop) {
  expect_pieces(sys12(local_sysop()), {
      {0, " 0", "screen display off"},
      {2, "-1", "printer on"},
      {4, "-1", "page bell on"},
      {6, " 0", "caller alarm off"},
      {8, blanks(2), "two blanks"},
      {10, "Loca", "\"Local\" cut to 4"},
      {14, "SAM SYSOP" + blanks(18), "full name"},
      {41, "SAM" + blanks(12), "first name"},
      {56, " 0", "no graphics on an eight-bit line"},
      {58, "MASTER" + blanks(6), "password"},
      {70, i16(1), "record 1 for the system operator"},
      {72, hexbytes("00 98 05 90"), "MBF single 34200: 09:30 is 570 minutes"},
      {76, zeros(4), "MBF single 0"},
      {80, zeros(4), "MBF single zero"},
      {84, "09:30", "logon time"},
      {89, i16(1), "integer 1"},
      {91, i16(-1) + zeros(14) + blanks(2), "integer -1, seven integers 0, two blanks"},
      {109, i16(10), "added minutes"},
      {111, zeros(8), "MBF double 0"},
      {119, i16(5), "credit minutes"},
      {121, blanks(4), "four blanks"},
      {125, " 0", "\" 0\""},
      {127, "U", "\"U\""},
  });
}

TEST(PcboardSys12, LockedRateSevenBitLineForcedTime) {
  // With whole set to false the table may skip bytes; otherwise the jump from 12 to 56 would count
  // as a gap. The time is the case to watch: 600 minutes are 36000 seconds, more than the 32767 a
  // signed 16-bit integer holds, so the product must not be formed in one.
  expect_pieces(sys12(locked_caller()), {
      {10, "1920", "locked rate 19200 cut to 4"},
      {56, "7E", "seven-bit line, although graphics is on"},
      {76, hexbytes("00 A0 0C 90"), "MBF single 36000: 600 minutes, no 16-bit wrap"},
      {111, hexbytes("00 00 00 00 00 00 7A 8A"), "MBF double 1000.0: download limit"},
  }, /*whole=*/false);
}

// Compared with 12.1, logon time is a 16-bit count of minutes, 1215 for 20:15, and not a float of
// seconds. The speed fields are five wide, so the rate keeps its trailing blank. The float at 121
// is IEEE, not MBF, although both layouts are PCBOARD.SYS.
TEST(PcboardSys14, RemoteCaller) {
  CallerRecord c = sample_caller();
  expect_pieces(sys14(c), {
      {0, "-1", "screen display on"},
      {2, " 0", "printer off"},
      {4, " 0", "page bell off"},
      {6, "-1", "caller alarm on"},
      {8, " ", "system-operator field: a blank"},
      {9, " 0", "error-corrected off"},
      {11, "Y", "graphics"},
      {12, "U", "node chat status"},
      {13, "2400 ", "port speed: the rate as held"},
      {18, "2400 ", "connect speed"},
      {23, i16(3), "user record number"},
      {25, "JOHN" + blanks(11), "first name"},
      {40, "SECRET" + blanks(6), "password"},
      {52, i16(1215), "logon 20:15 in minutes after midnight"},
      {54, i16(5), "time used, not negated"},
      {56, "20:15", "logon time"},
      {61, i16(0), "minutes allowed"},
      {63, i16(0), "download limit"},
      {65, byte(1), "conference 1"},
      {66, blanks(5), "conferences joined: blanks"},
      {71, blanks(5), "conferences scanned: blanks"},
      {76, i16(0), "added minutes"},
      {78, i16(0), "credit minutes"},
      {80, blanks(4), "language: blanks"},
      {84, "JOHN Q PUBLIC" + blanks(12), "full name in 25"},
      {109, i16(55), "minutes left"},
      {111, byte(1), "node 1 as a byte"},
      {112, "00:00", "event time"},
      {117, blanks(2), "event active: blanks"},
      {119, blanks(2), "slide event: blanks"},
      {121, hexbytes("00 00 7A 43"), "IEEE single 250.0"},
      {125, "2", "port digit"},
      {126, blanks(2), "two blanks"},
  });
}

// The two speed fields part for a local call: the port speed shows the held rate "0", the connect
// speed the word Local. The minutes left are written as 115 without the 10 added and 5 credit
// minutes, which have their own fields; a reader that sums the three gets 130.
TEST(PcboardSys14, LocalSysop) {
  CallerRecord c = local_sysop();
  expect_pieces(sys14(c), {
      {0, " 0", "screen display off"},
      {2, "-1", "printer on"},
      {4, "-1", "page bell on"},
      {6, " 0", "caller alarm off"},
      {8, " ", "a blank, also for the system operator"},
      {9, " 0", "error-corrected off"},
      {11, "N", "no graphics"},
      {12, "U", "node chat status"},
      {13, "0    ", "port speed: rate \"0\""},
      {18, "Local", "connect speed"},
      {23, i16(1), "record 1"},
      {25, "SAM" + blanks(12), "first name"},
      {40, "MASTER" + blanks(6), "password"},
      {52, i16(570), "logon 09:30 is 570 minutes"},
      {54, i16(15), "time used"},
      {56, "09:30", "logon time"},
      {61, i16(0), "minutes allowed"},
      {63, i16(0), "download limit"},
      {65, byte(1), "conference 1"},
      {66, blanks(10), "conference maps: blanks"},
      {76, i16(10), "added minutes"},
      {78, i16(5), "credit minutes"},
      {80, blanks(4), "language"},
      {84, "SAM SYSOP" + blanks(16), "full name"},
      {109, i16(115), "minutes left"},
      {111, byte(3), "node 3"},
      {112, "00:00", "event time"},
      {117, blanks(4), "event flags: blanks"},
      {121, hexbytes("00 00 7A 43"), "IEEE single 250.0"},
      {125, "0", "port digit of a local call"},
      {126, blanks(2), "two blanks"},
  });
  // Looks at the record sys14 copied back: the blank written at offset 8 must not clear the flag
  // in the caller.
  EXPECT_EQ(c.is_sysop, YesNo::yes);  // a doorway file written later still knows the sysop
}

// The locked rate fills both speed fields. Limits are plain 16-bit integers here, so the 1000 that
// 12.1 stores as an MBF double takes two bytes.
TEST(PcboardSys14, LockedRateSevenBitLine) {
  CallerRecord c = locked_caller();
  expect_pieces(sys14(c), {
      {11, "Y", "graphics letter whatever the line"},
      {13, "19200", "port speed: the locked rate"},
      {18, "19200", "connect speed: the locked rate"},
      {61, i16(600), "minutes allowed"},
      {63, i16(1000), "download limit"},
      {109, i16(600), "minutes left"},
  }, /*whole=*/false);
}

// One name of 30 characters meets two widths: 27 in 12.1, ending in "Z1", and 25 in 14.x, ending
// in "Y".
TEST(PcboardSys, LongNamesAreCutToTheField) {
  CallerRecord c = sample_caller();
  c.full_name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";  // 30 characters
  c.baud_rate = "14400";
  EXPECT_EQ(sys12(c).substr(14, 27), "ABCDEFGHIJKLMNOPQRSTUVWXYZ1");
  EXPECT_EQ(sys12(c).substr(41, 1), "J");  // the next field starts clean
  EXPECT_EQ(sys12(c).substr(10, 4), "1440");
  EXPECT_EQ(sys14(c).substr(84, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  // Minutes left start at 84 + 25 = 109, right behind the name, so an intact 55 shows that the
  // five surplus characters did not spill over.
  EXPECT_EQ(sys14(c).substr(109, 2), i16(55));
}

// In 12.1 the two-byte code mixes graphics with the line: "-1" or " 0" needs eight data bits and a
// clear yes or no, and everything else gives "7E". In 14.x the letter ignores the data bits and is
// "Y" for a yes, otherwise "N".
TEST(PcboardSys, GraphicsCodes) {
  struct Case {
    const char* graphics;
    const char* data_bits;
    const char* code12;
    const char* letter14;
  } cases[] = {
      {"Y", "8", "-1", "Y"},
      {"N", "8", " 0", "N"},
      {"Y", "7", "7E", "Y"},
      {"N", "7", "7E", "N"},
      {"y", "8", "7E", "N"},  // only exactly "Y" and "N" count
  };
  for (const auto& k : cases) {
    CallerRecord c = sample_caller();
    // A lower-case "y" turns into neither yes nor no here, which is how it falls to "7E" even on
    // an eight-bit line.
    c.graphics = yes_no_of_text(k.graphics);
    c.data_bits = k.data_bits;
    EXPECT_EQ(sys12(c).substr(56, 2), k.code12) << k.graphics << k.data_bits;
    EXPECT_EQ(sys14(c).substr(11, 1), k.letter14) << k.graphics << k.data_bits;
  }
}

// The node is held as text and read by its leading number, so "7X" gives 7 and an empty node 0.
// Results from 0 to 255 fit the byte at offset 111; 256 and -1 raise error 5 instead of wrapping
// to 0 and 255.
TEST(PcboardSys14, NodeMustFitAByte) {
  struct Case {
    const char* node;
    int byte;  // -1: error 5
  } cases[] = {{"1", 1}, {"255", 255}, {"", 0}, {"7X", 7}, {"256", -1}, {"-1", -1}};
  for (const auto& k : cases) {
    CallerRecord c = sample_caller();
    c.node = k.node;
    if (k.byte < 0) {
      try {
        sys14(c);
        // ADD_FAILURE does not leave the test as FAIL would, so the remaining nodes are still
        // tried.
        ADD_FAILURE() << k.node;
      } catch (const Failure& f) {
        EXPECT_EQ(f.error_number(), err::invalid_argument) << k.node;
      }
    } else {
      EXPECT_EQ(sys14(c).substr(111, 1), byte(static_cast<unsigned>(k.byte))) << k.node;
    }
  }
}

TEST(PcboardSys14, ReadsBackThroughTheHostLayout) {
  // The reader of the host's own file takes the written record back in.
  CallerRecord written = sample_caller();
  const std::string bytes = sys14(written);
  // Starts from default values, not from the written record, so that the fields checked below have
  // to come out of the bytes.
  CallerRecord read = default_caller(DateTime{});
  read = fill_from_pcboard_sys(Record(bytes), read);
  // The name comes back without the 12 blanks that pad it to 25, while the rate further down keeps
  // its trailing blank.
  EXPECT_EQ(read.full_name, "JOHN Q PUBLIC");
  EXPECT_EQ(read.first_name, "JOHN");
  EXPECT_EQ(read.password, "SECRET");
  EXPECT_EQ(read.baud_rate, "2400 ");
  // The record holds no port name, just the digit "2" at offset 125, from which the reader makes
  // COM2.
  EXPECT_EQ(read.comm_port, "COM2");
  EXPECT_EQ(read.record_number, 3);
  EXPECT_EQ(read.graphics, YesNo::yes);
  EXPECT_EQ(read.caller_alarm, YesNo::yes);
}

}  // namespace
}  // namespace zr::test
