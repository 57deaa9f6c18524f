/*
 * Checks the 256-byte record that the MESSAGES(15) and MESSAGES(16) writers build in memory. The
 * expected record is a table of stretches: a common part for bytes 0 to 174, joined to the tail of
 * one layout. The comparison goes stretch by stretch and then over the whole record. Tests that
 * change a few values look only at the offsets concerned. The two layouts part company after the
 * rate, which takes four bytes in one and five in the other.
 */
#include <gtest/gtest.h>

#include "writer/writer.hpp"
#include "support/callers.hpp"
#include "support/writer_call.hpp"
#include "emulation/messages.hpp"

namespace zr::test {
namespace {

// One stretch of the expected record.
struct Bytes {
  std::size_t offset;
  std::string bytes;
  const char* what;
};

std::string blanks(std::size_t n) { return std::string(n, ' '); }
// Cuts or fills to exactly n: BAUDVILLE, CA has 13 characters and gets 11 blanks for a field of
// 24.
std::string padded(const std::string& text, std::size_t n) {
  std::string s = text.substr(0, n);
  s.resize(n, ' ');
  return s;
}

// The record the stretches make; they must follow each other from 0 to 256.
std::string record_of(const std::vector<Bytes>& table) {
  std::string r;
  for (const Bytes& b : table) {
    // The offset repeats what the lengths already say, so a miscounted stretch is caught in the
    // table itself: 31 bytes at 128 mean that the next must start at 159.
    EXPECT_EQ(b.offset, r.size()) << b.what;
    r += b.bytes;
  }
  EXPECT_EQ(r.size(), 256u);
  return r;
}

// Each stretch compared on its own, so a failure names the field.
void expect_record(const std::string& record, const std::vector<Bytes>& table) {
  // Has to stop here on a wrong size, since substr throws when an offset lies past the end.
  ASSERT_EQ(record.size(), 256u);
  for (const Bytes& b : table) EXPECT_EQ(record.substr(b.offset, b.bytes.size()), b.bytes) << b.offset << " " << b.what;
  EXPECT_EQ(record, record_of(table));
}

using Build = std::string_view;

// Also holds the writer to replacing bytes in place from offset 0, which is what keeps later
// records of an existing file.
std::string build(Build writer, WriterCall& call) {
  WriterInput in = call.input();
  Output out = test::build_kind(writer, in);
  EXPECT_EQ(out.mode, Output::Mode::in_place);
  EXPECT_EQ(out.offset, 0u);
  return out.bytes;
}

// Bytes 0 to 174 for MARY MODEM, flags off but the screen, eight data bits.
std::vector<Bytes> common(const std::string& rate_code) {
  // A flag is two characters, "-1" for on and " 0" for off. The rate code must be two as well, or
  // the stretch at 173 no longer fits.
  return {
      {0, blanks(128), "blanks"},
      {128, padded("MARY MODEM", 31), "full name"},
      {159, "-1", "always on"},
      {161, " 0", "page bell off"},
      {163, " 0", "always off"},
      {165, " 0", "printer off"},
      {167, "-1", "always on"},
      {169, "-1", "eight data bits"},
      {171, rate_code, "rate code"},
      {173, " 0", "always off"},
  };
}

// rate4 must be exactly four characters, so that the time starts at 191. The last stretch ends the
// record: 244 + 12 = 256.
std::vector<Bytes> tail15(const std::string& rate4) {
  return {
      {175, blanks(5), "blanks"},
      {180, "02", "graphics"},
      {182, " 0", "not the sysop"},
      {184, "A", "letter A"},
      {185, "-1", "screen display on"},
      {187, rate4, "rate cut to four"},
      {191, "20:17:00", "logon time and :00"},
      {199, " 0", "always off"},
      {201, "0X", "0X"},
      {203, "12-22-2026", "today, MM-DD-YYYY"},
      {213, "20:17", "now, HH:MM"},
      {218, " 0", "always off"},
      {220, padded("BAUDVILLE, CA", 24), "city"},
      {244, blanks(12), "blanks"},
  };
}

// rate5 must be five characters, which puts the time at 192, one byte later than in the other
// layout. local is a two-character flag and is written twice.
std::vector<Bytes> tail16(const std::string& rate5, const std::string& local) {
  return {
      {175, "   0", "zero, right-justified"},
      {179, "0", "zero"},
      {180, "02", "graphics"},
      {182, " 0", "not the sysop"},
      {184, "A", "letter A"},
      {185, "-1", "screen display on"},
      {187, rate5, "rate as stored"},
      {192, "20:17:00", "logon time and :00"},
      {200, blanks(4), "blanks"},
      {204, " 0", "always off"},
      {206, " ", "a blank"},
      {207, "X", "X"},
      {208, " ", "a blank"},
      {209, "00", "00"},
      {211, blanks(7), "blanks"},
      {218, "00:00", "00:00"},
      {223, " 0", "always off"},
      {225, blanks(8), "blanks"},
      {233, local, "local call"},
      {235, local, "local call again"},
      {237, blanks(19), "blanks"},
  };
}

// Takes a by value so that it can be extended; b must begin where a ends, at 175.
std::vector<Bytes> join(std::vector<Bytes> a, const std::vector<Bytes>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Messages, RemoteCallerAt2400FromTheSpeedField) {
  // "2400 " from the host's field is code -4; the rate fields are blank-filled.
  WriterCall c15{hub_caller()};
  expect_record(build("MESSAGES(15)", c15), join(common("-4"), tail15("2400")));
  WriterCall c16{hub_caller()};
  expect_record(build("MESSAGES(16)", c16), join(common("-4"), tail16("2400 ", " 0")));
}

TEST(Messages, LocalCaller) {
  // A local call has rate 0 and, in place of a code, two blanks.
  WriterCall c15{hub_local_caller()};
  expect_record(build("MESSAGES(15)", c15), join(common("  "), tail15("0   ")));
  WriterCall c16{hub_local_caller()};
  expect_record(build("MESSAGES(16)", c16), join(common("  "), tail16("0    ", "-1")));
}

TEST(Messages, LockedRate19200) {
  WriterCall c15{hub_caller_on({"2400 ", "2", "19200"})};
  const std::string r15 = build("MESSAGES(15)", c15);
  EXPECT_EQ(r15.substr(171, 2), "-7");
  // The field holds only the first four digits, yet the code above is -7: it comes from the full
  // rate, not from the cut text.
  EXPECT_EQ(r15.substr(187, 4), "1920");
  WriterCall c16{hub_caller_on({"2400 ", "2", "19200"})};
  const std::string r16 = build("MESSAGES(16)", c16);
  EXPECT_EQ(r16.substr(171, 2), "-7");
  EXPECT_EQ(r16.substr(187, 5), "19200");
  EXPECT_EQ(r16.substr(233, 4), " 0 0");
}

TEST(Messages, RateCodeTable) {
  // One blank behind a known rate is accepted, a blank in front is not, and an empty rate is
  // undefined too.
  struct Case {
    const char* rate;
    const char* code;  // nullptr: undefined
  } cases[] = {
      {"300", "-1"},   {"1200", "-3"},  {"1200 ", "-3"}, {"2400", "-4"},  {"2400 ", "-4"},
      {"9600", "-6"},  {"19200", "-7"}, {"14400", nullptr}, {"4800 ", nullptr}, {"38400", nullptr},
      {" 2400", nullptr}, {"", nullptr},
  };
  for (const auto& c : cases) {
    for (Build writer : {"MESSAGES(15)", "MESSAGES(16)"}) {
      WriterCall call{hub_caller()};
      // Set on the finished record, so the writer meets this text exactly as the table gives it.
      call.caller.baud_rate = c.rate;
      if (c.code == nullptr) {
        WriterInput in = call.input();
        // Calls build_kind directly, because the exception comes before there is an output whose
        // mode could be checked.
        EXPECT_THROW(test::build_kind(writer, in), UndefinedBaudRate) << '"' << c.rate << '"';
      } else {
        EXPECT_EQ(build(writer, call).substr(171, 2), c.code) << '"' << c.rate << '"';
      }
    }
  }
}

TEST(Messages, CallerFlagsAndCutFields) {
  WriterCall call{hub_caller()};
  // A reference, so the changes reach the record that both writers are called on.
  CallerRecord& c = call.caller;
  c.full_name = "BARTHOLOMEW MONTGOMERY FITZWILLIAM";  // 34 characters
  c.city = "LLANFAIRPWLLGWYNGYLL, WALES";            // 27 characters
  c.page_bell = YesNo::yes;
  c.printer = YesNo::yes;
  c.screen_display = YesNo::no;
  c.graphics = YesNo::no;
  c.data_bits = "7";
  c.is_sysop = YesNo::yes;
  c.logon_time = "06:05";
  const std::string r15 = build("MESSAGES(15)", call);
  EXPECT_EQ(r15.substr(128, 31), "BARTHOLOMEW MONTGOMERY FITZWILL");
  EXPECT_EQ(r15.substr(159, 12), "-1-1 0-1-1 0");  // on, bell, off, printer, on, seven bits
  EXPECT_EQ(r15.substr(180, 7), "00-1A 0");        // no graphics, sysop, A, no screen
  EXPECT_EQ(r15.substr(191, 8), "06:05:00");
  EXPECT_EQ(r15.substr(220, 24), "LLANFAIRPWLLGWYNGYLL, WA");
  const std::string r16 = build("MESSAGES(16)", call);
  EXPECT_EQ(r16.substr(180, 7), "00-1A 0");
  // The fields up to 186 share their offsets in both layouts; the time is the first checked here
  // to move, from 191 to 192.
  EXPECT_EQ(r16.substr(192, 8), "06:05:00");
  // "Y" is tested exactly.
  c.page_bell = yes_no_of_text("y");
  // A small y does not count as yes, so the bell flag goes back to off.
  EXPECT_EQ(build("MESSAGES(16)", call).substr(161, 2), " 0");
}

}  // namespace
}  // namespace zr::test
