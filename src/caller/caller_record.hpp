#pragma once
// The one description of the caller and the line during a run: every field
// has a default; the readers fill it, the derivation fixes the connection
// values, the call services adjust the time, and the writers read it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "caller/caller_types.hpp"
#include "platform/clock.hpp"

namespace zr {

// The converter's eight configuration lines (ZR.DAT) and the name built from
// two of them; they travel with the caller record to every writer.
struct ZrConfig {
  std::string board_name;        // line 1
  std::string sysop_first_name;  // line 2
  std::string sysop_last_name;   // line 3
  std::string locked_baud;       // line 5 (line 4 goes to comm_port)
  std::string handshake;         // line 6
  std::string doorway_path;      // line 7
  std::string doorway_kind;      // line 8
  std::string sysop_name;        // line 2, a blank, line 3
};

// The placeholder password until PCBOARD.SYS gives the caller's own.
inline constexpr const char* kDefaultPassword = "QVX";

// How the door reaches the caller. The host files give a local caller or a
// serial line (as `call_mode` says); a drop file read in may name a socket
// the door inherits, or the door's standard streams.
enum class CommType { as_call_mode, socket, stdio };

struct CallerRecord {
  // Taken from the clock once, at the start of the run.
  std::string call_time;  // HH:MM
  std::string call_date;  // MM/DD/YY

  std::string full_name = "NONE";
  std::string alias;  // empty: none (the host files keep none; a drop file may carry one)
  std::string first_name = "NONE";
  std::string last_name = "NONE";
  std::string city = "ANYWHERE, ZZ";
  std::string password = kDefaultPassword;
  std::string home_phone = "999-999-9999";
  std::string data_phone = "999-999-9999";
  std::string security_level = "0";
  std::int16_t record_number = 2;
  YesNo is_sysop = YesNo::neither;
  std::string times_on = "1";
  std::string page_length = "24";
  std::int16_t upload_count = 0;
  std::int16_t download_count = 0;
  std::string last_call_date;   // call_date
  std::string last_call_time;   // call_time
  std::string last_call_stamp;  // call_date, a blank, call_time
  std::string last_scan_date;   // call_date
  std::string birth_date;       // call_date
  std::string menu_level = "NOVICE";
  std::string access_scope = "ALL";
  std::string protocol_letter = "A";
  std::int32_t last_message_read = 1;
  std::string time_on;     // call_time
  std::string logon_time;  // call_time
  std::int16_t time_left = 0;
  std::optional<std::int32_t> seconds_left;  // the seconds an input carried (DOOR.SYS line 18); none: minutes only
  std::int16_t time_used = 0;
  std::int16_t time_allowed = 0;
  std::int16_t added_minutes = 0;
  std::int16_t credit_minutes = 0;
  std::int16_t download_k_today = 0;
  std::int16_t download_k_limit = 0;
  std::int16_t upload_k_total = 0;
  std::int32_t download_files_today = 0;
  std::int32_t daily_file_limit = 0;
  YesNo graphics = YesNo::no;
  YesNo screen_display = YesNo::yes;
  YesNo printer = YesNo::no;
  YesNo page_bell = YesNo::no;
  YesNo caller_alarm = YesNo::no;
  std::string baud_rate = "1200";
  std::string data_bits = "8";
  std::string parity = "N";
  std::string stop_bits = "1";
  std::string comm_port = "COM1";
  std::string node = "1";
  CallMode call_mode = CallMode::local;
  std::string port_digit;
  std::int16_t port_number = 0;
  std::int16_t data_bits_number = 0;
  std::int16_t parity_code = 0;
  RateLock baud_locked = RateLock::not_set;
  CommType comm_type = CommType::as_call_mode;
  std::int32_t comm_handle = 0;  // the socket's descriptor

  ZrConfig config;
};

// A caller at the board's own keyboard, as the derivation tells it.
inline bool local_call(const CallerRecord& c) { return c.call_mode == CallMode::local; }

// The name the caller goes by: the alias a drop file carried, else the
// full name.
inline const std::string& handle_name(const CallerRecord& c) { return c.alias.empty() ? c.full_name : c.alias; }

// MM/DD/YY and HH:MM of a moment.
std::string mmddyy(const DateTime& t);
std::string hhmm(const DateTime& t);

// Every field at its default, the clock values taken from `now`.
CallerRecord default_caller(const DateTime& now);

// After the USERS record: remote or local call, port, locked rate, numbers.
void derive_connection(CallerRecord& caller);

// The caller named like the system operator (case aside) is the sysop; a
// blank name never is.
void detect_sysop(CallerRecord& caller);

// The sysop's whole name from a first and a last name, the blanks around
// each dropped: the first name alone when there is no last.
std::string joined_sysop_name(std::string_view first, std::string_view last);

// The node of a run once its input is read: the one "-N" gave
// (`node_option`, a node number), whatever the input said; else the input's.
void take_node_option(CallerRecord& caller, std::string_view node_option);

// A node number as a file name may carry it (DORINFOx.DEF): one to three
// decimal digits, leading zeros dropped ("007" is "7", "000" is "0"); none
// for anything else.
std::optional<std::string> node_number(std::string_view text);

}  // namespace zr
