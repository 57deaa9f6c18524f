#include "dropfiles/tribbs_sys.hpp"

#include <gtest/gtest.h>

#include "dropfiles/expected_lines.hpp"
#include "dropfiles/text_format.hpp"
#include "support/callers.hpp"
#include "support/sha256.hpp"

namespace zr {
namespace {

using test::expect_file;

// The sample caller with the sample ZR.DAT (THE SAMPLE BOARD, SAM SYSOP,
// handshake H, rate not locked).
CallerRecord sample() {
  CallerRecord c = test::sample_caller();
  c.config.board_name = "THE SAMPLE BOARD";
  c.config.sysop_first_name = "SAM";
  c.config.sysop_last_name = "SYSOP";
  c.config.sysop_name = "SAM SYSOP";
  c.config.handshake = "H";
  return c;
}

const std::vector<std::string> kSample = {
    "3",                 // 1 user record number
    "JOHN Q PUBLIC",     // 2 caller name
    "SECRET",            // 3 password
    "30",                // 4 security level
    "N",                 // 5 expert mode: the caller is a novice
    "Y",                 // 6 ANSI
    "55",                // 7 minutes left
    "217-555-0143",      // 8 home phone, the blank in column 13 trimmed
    "SPRINGFIELD, IL",   // 9 city and state
    "12/22/26",          // 10 birth date: the call date
    "1",                 // 11 node
    "2",                 // 12 COM2
    "2400",              // 13 connect rate
    "2400",              // 14 port rate: the same, never 0 for a remote call
    "Y",                 // 15 RTS/CTS: handshake H
    "Y",                 // 16 error-correcting connection
    "THE SAMPLE BOARD",  // 17 board name
    "SAM SYSOP",         // 18 sysop name
    "JOHN Q PUBLIC",     // 19 alias: the caller's name
    "N",                 // 20 RIP
};

TEST(TribbsSys, TheSampleLineByLine) {
  CallerRecord c = sample();
  const std::string out = test::build_for("TRIBBS.SYS", c);
  expect_file(out, kSample);
  EXPECT_EQ(out.size(), 152u);
  EXPECT_EQ(test::sha256_hex(out), "b55ff6a9e93bf5211de653f3ce708d5b0c497dc7d31b789f0bc732806b7776b2");
}

// Read back through its rows, the sample gives the values the lines carry.
TEST(TribbsSys, ReadBackThroughItsRows) {
  CallerRecord c = sample();
  const std::string bytes = test::build_for("TRIBBS.SYS", c);
  CallerRecord read = default_caller(test::kNow);
  ReadState state{read};
  const TextRead lines = read_text(kTribbsSysFormat, bytes, state);
  for (const LineRead& l : lines.rows) EXPECT_EQ(l.finding, "") << "line " << l.row->line;
  EXPECT_EQ(read.record_number, 3);
  EXPECT_EQ(read.full_name, "JOHN Q PUBLIC");
  EXPECT_EQ(read.first_name, "JOHN");
  EXPECT_EQ(read.last_name, "Q PUBLIC");
  EXPECT_EQ(read.password, "SECRET");
  EXPECT_EQ(read.security_level, "30");
  EXPECT_EQ(read.time_left, 55);
  EXPECT_EQ(read.city, "SPRINGFIELD, IL");
  EXPECT_EQ(read.birth_date, "12/22/26");
  EXPECT_EQ(read.node, "1");
  EXPECT_EQ(read.config.board_name, "THE SAMPLE BOARD");
  EXPECT_EQ(read.config.sysop_name, "SAM SYSOP");
  EXPECT_EQ(read.config.sysop_last_name, "SYSOP");
}

// The sysop at the keyboard: port and both rates 0.
TEST(TribbsSys, TheLocalSysop) {
  CallerRecord c = test::local_sysop();
  c.config = sample().config;
  c.birth_date = "07/04/66";
  c.menu_level = "EXPERT";
  expect_file(test::build_for("TRIBBS.SYS", c), {
                                                         "1",                 // 1 the sysop's record
                                                         "SAM SYSOP",         // 2 caller name
                                                         "MASTER",            // 3 password
                                                         "110",               // 4 security level
                                                         "Y",                 // 5 expert mode
                                                         "N",                 // 6 no ANSI
                                                         "115",               // 7 minutes left
                                                         "555-555-0101",      // 8 home phone
                                                         "SYSOP CITY, ST",    // 9 city
                                                         "07/04/66",          // 10 birth date
                                                         "3",                 // 11 node
                                                         "0",                 // 12 local: no port
                                                         "0",                 // 13 local: rate 0
                                                         "0",                 // 14 local: rate 0
                                                         "Y",                 // 15 RTS/CTS
                                                         "Y",                 // 16 error-correcting
                                                         "THE SAMPLE BOARD",  // 17 board name
                                                         "SAM SYSOP",         // 18 sysop name
                                                         "SAM SYSOP",         // 19 alias
                                                         "N",                 // 20 RIP
                                                     });
}

// Lines that a value could push past what a kit reads, and the handshake
// letter, which either case selects and nothing else does.
TEST(TribbsSys, CutsRatesAndHandshake) {
  struct Case {
    const char* what;
    void (*set)(CallerRecord&);
    std::size_t line;  // counted from 1
    std::string expected;
  } cases[] = {
      {"a 40-character name", [](CallerRecord& c) { c.full_name = std::string(40, 'N'); }, 2, std::string(32, 'N')},
      {"the same name as the alias", [](CallerRecord& c) { c.full_name = std::string(40, 'N'); }, 19,
       std::string(32, 'N')},
      // an alias carried from another board's drop file is the handle, as on DOOR32.SYS line 7
      {"an alias", [](CallerRecord& c) { c.alias = "DARKSTAR"; }, 19, "DARKSTAR"},
      {"a 40-character alias", [](CallerRecord& c) { c.alias = std::string(40, 'A'); }, 19, std::string(32, 'A')},
      {"the name beside an alias", [](CallerRecord& c) { c.alias = "DARKSTAR"; }, 2, "JOHN Q PUBLIC"},
      {"a 20-character password", [](CallerRecord& c) { c.password = std::string(20, 'P'); }, 3, std::string(12, 'P')},
      {"a locked rate of 115200", [](CallerRecord& c) { c.baud_rate = "115200"; }, 13, "115200"},
      {"the port rate as well", [](CallerRecord& c) { c.baud_rate = "115200"; }, 14, "115200"},
      {"a rate with blanks after it", [](CallerRecord& c) { c.baud_rate = "9600  "; }, 14, "9600"},
      {"handshake h", [](CallerRecord& c) { c.config.handshake = "h"; }, 15, "Y"},
      {"handshake F", [](CallerRecord& c) { c.config.handshake = "F"; }, 15, "N"},
      {"handshake H and a blank", [](CallerRecord& c) { c.config.handshake = "H "; }, 15, "N"},
      {"no handshake", [](CallerRecord& c) { c.config.handshake = ""; }, 15, "N"},
      {"minutes over the limit", [](CallerRecord& c) { c.time_left = -3; }, 7, "-3"},
      {"COM4", [](CallerRecord& c) { c.port_number = 4; }, 12, "4"},
  };
  for (const Case& k : cases) {
    CallerRecord c = sample();
    k.set(c);
    const auto lines = test::lines_for("TRIBBS.SYS", c);
    ASSERT_EQ(lines.size(), 20u) << k.what;
    EXPECT_EQ(lines[k.line - 1], k.expected) << k.what;
  }
}

}  // namespace
}  // namespace zr
