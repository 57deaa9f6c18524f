/*
 * Checks how a caller record gets its defaults from a clock, how derive_connection works out call
 * mode, rate, port and parity, and how detect_sysop decides who is the sysop. Each test starts
 * from default_caller, overwrites the inputs it cares about, runs one derivation on the record in
 * place and compares the fields afterwards.
 */
#include "caller/caller_record.hpp"

#include <gtest/gtest.h>

namespace zr {
namespace {

TEST(CallerRecord, DefaultsTakeTodayFromTheClock) {
  // One-digit parts show the zero filling, and second 59 shows that the time is cut to the minute,
  // not rounded up.
  CallerRecord c = default_caller(DateTime{2027, 3, 4, 9, 5, 59});
  EXPECT_EQ(c.call_date, "03/04/27");
  EXPECT_EQ(c.call_time, "09:05");
  EXPECT_EQ(c.last_call_date, "03/04/27");
  EXPECT_EQ(c.last_scan_date, "03/04/27");
  EXPECT_EQ(c.birth_date, "03/04/27");
  EXPECT_EQ(c.last_call_stamp, "03/04/27 09:05");
  EXPECT_EQ(c.logon_time, "09:05");
  EXPECT_EQ(c.full_name, "NONE");
  EXPECT_EQ(c.record_number, 2);
  EXPECT_EQ(c.baud_rate, "1200");
}

TEST(Derivation, RemoteLocalAndLockedRates) {
  // The first three members are inputs, the rest what derive_connection must leave. A blank or "0"
  // rate makes the call local with port digit "0", even on COM1 or with a locked rate set.
  struct Case {
    const char* baud;
    const char* locked;
    const char* comm_port;
    const char* mode;
    const char* rate;
    const char* port_digit;
    const char* baud_locked;
    std::int16_t port_number;
  } cases[] = {
      {"2400 ", "", "COM2", "REMOTE", "2400", "2", "", 2},  // the host field's padding goes
      {"2400 ", "19200  ", "COM2", "REMOTE", "19200", "2", "-1", 2},  // so do blanks after a locked rate
      {"2400 ", "19200", "COM2", "REMOTE", "19200", "2", "-1", 2},
      {"0", "19200", "COM0", "LOCAL", "0", "0", "0", 0},
      {"", "", "COM1", "LOCAL", "", "0", "0", 0},
      {"     ", "", "COM1", "LOCAL", "", "0", "0", 0},
      {"00", "", "COM3", "REMOTE", "00", "3", "", 3},  // "0" followed by anything is greater
      {"14400", "", "COM", "REMOTE", "14400", "M", "", 0},
  };
  for (const auto& t : cases) {
    CallerRecord c = default_caller({});
    c.baud_rate = t.baud;
    c.config.locked_baud = t.locked;
    c.comm_port = t.comm_port;
    // baud_rate is both input and result: a locked rate replaces it in a remote call.
    derive_connection(c);
    EXPECT_EQ(call_mode_text(c.call_mode), t.mode) << t.baud;
    EXPECT_EQ(c.baud_rate, t.rate) << t.baud;
    EXPECT_EQ(c.port_digit, t.port_digit) << t.baud;
    EXPECT_EQ(rate_lock_text(c.baud_locked), t.baud_locked) << t.baud;
    EXPECT_EQ(c.port_number, t.port_number) << t.baud;
  }
}

TEST(Derivation, ParityCodeAndDataBits) {
  struct Case {
    const char* parity;
    std::int16_t code;
  } cases[] = {{"N", 0}, {"E", 2}, {"O", 1}, {"X", 9}};
  for (const auto& t : cases) {
    CallerRecord c = default_caller({});
    c.parity = t.parity;
    // Preset to a value no known letter gives, so the "X" row proves that an unknown parity leaves
    // the code alone.
    c.parity_code = 9;
    c.data_bits = "7";
    derive_connection(c);
    EXPECT_EQ(c.parity_code, t.code) << t.parity;
    EXPECT_EQ(c.data_bits_number, 7);
  }
}

TEST(SysopDetection, NameMatchesWithoutRegardToCase) {
  CallerRecord c = default_caller({});
  c.config.sysop_name = "Sam Sysop";
  // The name counts only with this flag set; OnlyANamedSysop leaves it at its default.
  c.config.sysop_named = true;
  c.full_name = "SAM sYSOP";
  // Neither the default 2 nor the sysop's 1, so a change of record number shows.
  c.record_number = 40;
  detect_sysop(c);
  EXPECT_EQ(c.is_sysop, YesNo::yes);
  EXPECT_EQ(c.record_number, 1);

  // One letter more must not match. The same record is reused, so detect_sysop also has to turn
  // the earlier yes back to no, while a non-sysop keeps number 40.
  c.full_name = "SAM SYSOPS";
  c.record_number = 40;
  detect_sysop(c);
  EXPECT_EQ(c.is_sysop, YesNo::no);
  EXPECT_EQ(c.record_number, 40);
}

// The default that stands for no sysop ("SYSOP" where no ZR.DAT and no
// drop-file line names one) makes nobody the sysop, the caller called SYSOP
// included.
TEST(SysopDetection, OnlyANamedSysop) {
  CallerRecord c = default_caller({});
  c.config.sysop_name = "SYSOP";
  c.full_name = "Sysop";
  c.record_number = 40;
  detect_sysop(c);
  EXPECT_EQ(c.is_sysop, YesNo::no);
  EXPECT_EQ(c.record_number, 40);
}

}  // namespace
}  // namespace zr
