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
  // A sysop's name was given (ZR.DAT, the configuration file, or a drop
  // file's own sysop line), not a default that stands for none.
  bool sysop_named = false;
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
  std::int32_t line_handle = -1;  // the serial line's descriptor open in the door (zr --run); -1: the door opens the port

  // What another board's drop file carried and the host files do not: none
  // ("not given") unless a drop file read in gave it. A line that writes a
  // constant or a derivation for the host's caller writes the value given.
  std::optional<std::string> bbs_id;         // the board's software and version
  std::optional<std::int16_t> emulation;     // 0 ASCII, 1 ANSI, 2 Avatar, 3 RIP, 4 more than RIP
  std::optional<std::int16_t> screen_columns;
  std::optional<std::int16_t> age;
  std::optional<std::string> sex;            // "M", "F"
  std::optional<std::string> gold;           // as CHAIN.TXT carries it, "100.00"
  std::optional<std::string> call_sign;
  std::optional<bool> co_sysop;
  std::optional<std::string> expiry_date;    // MM/DD/YY
  std::optional<std::string> conferences;    // registered, one letter each ("ABCDEFG")
  std::optional<std::string> conference;     // the one exited from
  std::optional<std::string> event_time;     // HH:MM
  std::optional<bool> error_correcting;      // an error-correcting connection
  std::optional<bool> ansi_without_graphics; // ANSI in non-graphics mode
  std::optional<bool> record_locking;
  std::optional<std::int16_t> default_colour;
  std::optional<std::string> network;        // DORINFOx.DEF line 6, "0" none
  std::optional<std::string> system_directory;  // the board's own folder, as its drop file names it
  std::optional<std::int16_t> download_k_total;  // kilobytes downloaded, all calls
  std::optional<std::string> comment;
  std::optional<std::int32_t> doors_opened;
  std::optional<std::int32_t> messages_left;
  std::optional<std::string> port_rate;      // the rate the board opened its port at, beside the connect rate
  std::optional<std::string> cterm_version;
  std::optional<std::string> charset;        // of the caller's terminal
  std::optional<std::string> language;       // "en-US"

  // Fields the host files fill too, or that keep a default every writer of
  // them writes: marked when a drop file gave them, so that the lines that
  // write a constant for the host's caller (CHAIN.TXT's user number "1",
  // DOOR.SYS's protocol "X") write the value instead.
  struct Given {
    bool record_number = false;
    bool page_length = false;
    bool transfers = false;  // upload_count and download_count
    bool daily_counts = false;  // download_files_today, daily_file_limit, download_k_today, download_k_limit
    bool data_bits = false;
    bool last_call = false;  // last_call_date and last_call_time
    bool protocol = false;
    bool menu_level = false;
    bool access_scope = false;
    bool last_scan_date = false;
    bool last_message_read = false;
    bool birth_date = false;
    bool graphics = false;
    bool screen_display = false;
    bool bits_on_parity_line = false;  // DOOR.SYS line 3 held the data bits, not the parity letter
  } given;

  ZrConfig config;
};

// A caller at the board's own keyboard, as the derivation tells it.
inline bool local_call(const CallerRecord& c) { return c.call_mode == CallMode::local; }

// The name the caller goes by: the alias a drop file carried, else the
// full name.
inline const std::string& handle_name(const CallerRecord& c) { return c.alias.empty() ? c.full_name : c.alias; }

// Whether the caller's terminal shows RIP graphics, as a drop file said.
inline bool rip(const CallerRecord& c) { return c.emulation == 3; }

// The rate the board's port runs at: the connect rate unless a drop file
// gave another for a remote call whose rate no ZR.DAT lock replaced.
inline const std::string& port_rate(const CallerRecord& c) {
  return c.port_rate && !local_call(c) && c.baud_locked != RateLock::locked ? *c.port_rate : c.baud_rate;
}

// MM/DD/YY and HH:MM of a moment.
std::string mmddyy(const DateTime& t);
std::string hhmm(const DateTime& t);

// The caller's age in whole years on `today` (MM/DD/YY) for a birth date
// MM/DD/YY, a two-digit year taken as the latest that is not after today;
// none for a date that is not one.
std::optional<std::int16_t> age_on(std::string_view birth_date, std::string_view today);

// Every field at its default, the clock values taken from `now`.
CallerRecord default_caller(const DateTime& now);

// After the USERS record: remote or local call, port, locked rate, numbers.
void derive_connection(CallerRecord& caller);

// The caller named like the system operator (case aside) is the sysop, when
// a sysop was named at all: the default board values that stand for none
// ("SYSOP") never make a caller the sysop. A blank name never is.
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
