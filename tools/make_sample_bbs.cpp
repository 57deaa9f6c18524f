// Writes the sample BBS: a DOS drive C holding the host's files in C:\PCB
// and its user file in C:\PCB\MAIN. Run: make_sample_bbs <folder of drive C>.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "textio/lines.hpp"
#include "textio/record.hpp"

namespace fs = std::filesystem;
using namespace zr;

namespace {

void save(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string zr_dat() {
  TextLines f;
  f.add("THE SAMPLE BOARD");  // 1 board name
  f.add("SAM");               // 2 sysop's first name
  f.add("SYSOP");             // 3 sysop's last name
  f.add("COM2");              // 4 serial port
  f.add("");                  // 5 locked rate: none
  f.add("H");                 // 6 hardware handshake
  f.add("D:\\DOORWAY\\");     // 7 doorway folder
  f.add("DOOR.SYS");          // 8 doorway kind
  return f.bytes();
}

// The caller online: JOHN Q PUBLIC, record 3, remote on COM2 at 2400.
std::string pcboard_sys() {
  namespace f = pcboard_sys14;
  Record r(f::kLength);
  r.put_flag(f::screen_display, true);
  r.put_flag(f::printer, false);
  r.put_flag(f::page_bell, false);
  r.put_flag(f::caller_alarm, true);
  r.put_text(f::sysop_flag, " ");
  r.put_flag(f::error_corrected, false);
  r.put_text(f::graphics, "Y");
  r.put_text(f::chat_status, "U");
  r.put_text(f::port_speed, "2400");
  r.put_text(f::connect_speed, "2400");
  r.put_int16(f::record_number, 3);
  r.put_text(f::first_name, "JOHN");
  r.put_text(f::password, "SECRET");
  r.put_int16(f::logon_minutes, 20 * 60 + 15);
  r.put_int16(f::time_used, -5);
  r.put_text(f::logon_time, "20:15");
  r.put_int16(f::minutes_allowed, 60);
  r.put_int16(f::download_k, 1024);
  r.put_byte(f::conference, 0);
  r.put_raw(f::conferences_joined, std::string(5, '\xFF'));
  r.put_raw(f::conferences_scanned, std::string(5, '\xFF'));
  r.put_int16(f::added_minutes, 10);
  r.put_int16(f::credit_minutes, 0);
  r.put_text(f::language, "");
  r.put_text(f::full_name, "JOHN Q PUBLIC");
  r.put_int16(f::minutes_left, 45);
  r.put_text(f::node, " ");
  r.put_text(f::event_time, "04:00");
  r.put_text(f::event_active, " 0");  // the host writes flags here, off
  r.put_text(f::slide_event, " 0");
  r.put_raw(f::memorized_message, std::string(4, '\0'));
  r.put_text(f::port_digit, "2");
  r.put_raw(f::reserved, "  ");
  return r.bytes();
}

// Lines 1 to 28 and 30 on of the host's configuration; only line 29 is read.
std::string pcboard_dat() {
  const std::vector<std::string> lines = {
      "*** PCBoard Version 14.0 data file ***",  // 1
      "SECRET",                                  // 2 sysop password
      "SAM SYSOP",                               // 3 sysop name
      "-1",                                      // 4 use real name
      " 0",                                      // 5 graphics default
      "110",                                     // 6 sysop security
      "1",                                       // 7 comm port
      "2400",                                    // 8 opening rate
      "-1",                                      // 9 lock opening rate
      "ATZ",                                     // 10 modem initialisation
      "ATH1",                                    // 11 modem off-hook
      " 0",                                      // 12 reset modem
      " 0",                                      // 13 modem delay
      "-1",                                      // 14 hardware flow control
      " 0",                                      // 15 fast answer
      "C:\\PCB\\HELP\\",                         // 16 help files
      "C:\\PCB\\SEC\\",                          // 17 security message files
      "C:\\PCB\\CHAT\\",                         // 18 node chat files
      "C:\\PCB\\",                               // 19 PCBTEXT folder
      "C:\\PCB\\INDEX\\",                        // 20 index files
      "C:\\PCB\\MAIN\\WELCOME",                  // 21 welcome file
      "C:\\PCB\\MAIN\\NEWUSER",                  // 22 new-user file
      "C:\\PCB\\MAIN\\CLOSED",                   // 23 closed-board file
      "C:\\PCB\\MAIN\\WARNING",                  // 24 expiry warning file
      "C:\\PCB\\MAIN\\EXPIRED",                  // 25 expired file
      "C:\\PCB\\MAIN\\USERINFO",                 // 26 user-info file
      "C:\\PCB\\MAIN\\CONFINFO",                 // 27 conference file
      "C:\\PCB\\MAIN\\PCBPROT.DAT",              // 28 protocol file
      "C:\\PCB\\MAIN\\USERS",                    // 29 the user file
      "C:\\PCB\\MAIN\\CALLERS",                  // 30 callers log
      "C:\\PCB\\MAIN\\PWRD",                     // 31 password file
      "C:\\PCB\\MAIN\\FSEC",                     // 32 file security
      "C:\\PCB\\MAIN\\UPSEC",                    // 33 upload security
      "C:\\PCB\\MAIN\\TCAN",                     // 34 unwanted names
      "THE SAMPLE BOARD",                        // 35 board name
  };
  TextLines f;
  for (const auto& l : lines) f.add(l);
  return f.bytes();
}

struct Caller {
  const char* name;
  const char* city;
  const char* data_phone;
  const char* home_phone;
  const char* last_date;  // YYMMDD
  const char* last_time;
  std::uint8_t security;
  std::int16_t calls;
  std::uint8_t page_length;
  std::int16_t uploads;
  std::int16_t downloads;
};

std::string users() {
  namespace f = users14;
  const Caller callers[] = {
      {"SAM SYSOP", "SYSOP CITY, ST", "555-555-0100", "555-555-0101", "261220", "23:59", 110, 812, 23, 40, 12},
      {"MARY MODEM", "BAUDVILLE, CA", "555-555-0200", "555-555-0201", "261218", "07:30", 20, 57, 24, 3, 80},
      {"JOHN Q PUBLIC", "SPRINGFIELD, IL", "217-555-0142", "217-555-0143", "261221", "19:42", 30, 121, 24, 7, 93},
      {"ANN SI", "COLUMBUS, OH", "614-555-0177", "614-555-0178", "261102", "12:05", 10, 4, 22, 0, 2},
      {"NEW CALLER", "", "", "", "261222", "00:01", 0, 1, 24, 0, 0},
  };
  std::string file;
  for (const Caller& c : callers) {
    Record r(f::kLength);
    r.put_text(f::name, c.name);
    r.put_text(f::city, c.city);
    r.put_text(f::password, "PASSWORD");
    r.put_text(f::data_phone, c.data_phone);
    r.put_text(f::home_phone, c.home_phone);
    r.put_text(f::last_call_date, c.last_date);
    r.put_text(f::last_call_time, c.last_time);
    r.put_text(f::expert_mode, "N");
    r.put_text(f::protocol, "Z");
    r.put_text(f::last_dir_scan, c.last_date);
    r.put_byte(f::security_level, c.security);
    r.put_int16(f::times_on, c.calls);
    r.put_byte(f::page_length, c.page_length);
    r.put_int16(f::uploads, c.uploads);
    r.put_int16(f::downloads, c.downloads);
    r.put_text(f::comment1, "");
    r.put_text(f::comment2, "");
    r.put_text(f::expiry_date, "000000");
    r.put_text(f::delete_flag, "N");
    r.put_text(f::reserved, "");
    file += r.bytes();
  }
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_bbs <folder of drive C>\n");
    return 2;
  }
  const fs::path c = argv[1];
  save(c / "PCB" / "ZR.DAT", zr_dat());
  save(c / "PCB" / "PCBOARD.SYS", pcboard_sys());
  save(c / "PCB" / "PCBOARD.DAT", pcboard_dat());
  save(c / "PCB" / "MAIN" / "USERS", users());
  return 0;
}
