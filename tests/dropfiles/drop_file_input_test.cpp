// The caller read from another board's drop file (-F<kind>): what each kind
// carries, the round trip of our own files, the shapes other boards write,
// and the run around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <variant>

#include "doortypes/catalogue.hpp"
#include "dropfiles/bbsdev_check.hpp"
#include "support/writer_call.hpp"
#include "dropfiles/input_kinds.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "textio/failure.hpp"
#include "support/memory_run.hpp"
#include "textio/calendar.hpp"
#include "textio/lines.hpp"
#include "textio/record.hpp"

namespace zr {
namespace {

using C = CallerRecord;
using Z = ZrConfig;

// A caller-record field, by its member.
// A value the record holds only as a derivation of its fields.
using Derived = std::string (*)(const CallerRecord&);
using Member = std::variant<std::string C::*, std::int16_t C::*, std::int32_t C::*, YesNo C::*, CallMode C::*,
                            RateLock C::*, CommType C::*, std::string Z::*, std::optional<std::string> C::*,
                            std::optional<std::int16_t> C::*, std::optional<std::int32_t> C::*,
                            std::optional<bool> C::*, Derived>;

std::string value_of(const CallerRecord& c, const Member& m) {
  return std::visit(
      [&](auto member) -> std::string {
        using M = decltype(member);
        if constexpr (std::is_same_v<M, std::string Z::*>) {
          return c.config.*member;
        } else if constexpr (std::is_same_v<M, Derived>) {
          return member(c);
        } else if constexpr (std::is_same_v<M, std::optional<std::string> C::*>) {
          return (c.*member).value_or("(not given)");
        } else if constexpr (std::is_same_v<M, std::optional<bool> C::*>) {
          return !(c.*member) ? "(not given)" : *(c.*member) ? "yes" : "no";
        } else if constexpr (std::is_same_v<M, std::optional<std::int16_t> C::*> ||
                             std::is_same_v<M, std::optional<std::int32_t> C::*>) {
          return !(c.*member) ? std::string("(not given)") : number_text(*(c.*member));
        } else if constexpr (std::is_same_v<M, std::string C::*>) {
          return c.*member;
        } else if constexpr (std::is_same_v<M, YesNo C::*>) {
          return std::string(yes_no_text(c.*member));
        } else if constexpr (std::is_same_v<M, CallMode C::*>) {
          return std::string(call_mode_text(c.*member));
        } else if constexpr (std::is_same_v<M, RateLock C::*>) {
          return std::string(rate_lock_text(c.*member));
        } else if constexpr (std::is_same_v<M, CommType C::*>) {
          switch (c.*member) {
            case CommType::socket: return "socket";
            case CommType::stdio: return "stdio";
            case CommType::as_call_mode: break;
          }
          return "as call mode";
        } else {
          return number_text(c.*member);
        }
      },
      m);
}

struct Field {
  const char* name;
  Member member;
};

// Every field a reader fills, by name.
const Field kFields[] = {
    {"full_name", &C::full_name},
    {"first_name", &C::first_name},
    {"last_name", &C::last_name},
    {"alias", &C::alias},
    {"city", &C::city},
    {"password", &C::password},
    {"home_phone", &C::home_phone},
    {"data_phone", &C::data_phone},
    {"security_level", &C::security_level},
    {"record_number", &C::record_number},
    {"is_sysop", &C::is_sysop},
    {"times_on", &C::times_on},
    {"page_length", &C::page_length},
    {"upload_count", &C::upload_count},
    {"download_count", &C::download_count},
    {"last_call_date", &C::last_call_date},
    {"last_scan_date", &C::last_scan_date},
    {"birth_date", &C::birth_date},
    {"time_on", &C::time_on},
    {"logon_time", &C::logon_time},
    {"time_left", &C::time_left},
    {"credit_minutes", &C::credit_minutes},
    {"download_k_today", &C::download_k_today},
    {"download_k_limit", &C::download_k_limit},
    {"upload_k_total", &C::upload_k_total},
    {"daily_file_limit", &C::daily_file_limit},
    {"graphics", &C::graphics},
    {"screen_display", &C::screen_display},
    {"printer", &C::printer},
    {"page_bell", &C::page_bell},
    {"caller_alarm", &C::caller_alarm},
    {"baud_rate", &C::baud_rate},
    {"data_bits", &C::data_bits},
    {"parity", &C::parity},
    {"stop_bits", &C::stop_bits},
    {"comm_port", &C::comm_port},
    {"port_digit", &C::port_digit},
    {"node", &C::node},
    {"call_mode", &C::call_mode},
    {"baud_locked", &C::baud_locked},
    {"comm_type", &C::comm_type},
    {"comm_handle", &C::comm_handle},
    {"board_name", &Z::board_name},
    {"sysop_first_name", &Z::sysop_first_name},
    {"sysop_last_name", &Z::sysop_last_name},
    {"sysop_name", &Z::sysop_name},
    {"last_call_time", &C::last_call_time},
    {"menu_level", &C::menu_level},
    {"access_scope", &C::access_scope},
    {"protocol_letter", &C::protocol_letter},
    {"last_message_read", &C::last_message_read},
    {"download_files_today", &C::download_files_today},
    {"time_used", &C::time_used},
    {"time_allowed", &C::time_allowed},
    {"added_minutes", &C::added_minutes},
    {"bbs_id", &C::bbs_id},
    {"emulation", &C::emulation},
    {"screen_columns", &C::screen_columns},
    {"age", &C::age},
    {"sex", &C::sex},
    {"gold", &C::gold},
    {"call_sign", &C::call_sign},
    {"co_sysop", &C::co_sysop},
    {"expiry_date", &C::expiry_date},
    {"conferences", &C::conferences},
    {"conference", &C::conference},
    {"event_time", &C::event_time},
    {"error_correcting", &C::error_correcting},
    {"ansi_without_graphics", &C::ansi_without_graphics},
    {"record_locking", &C::record_locking},
    {"default_colour", &C::default_colour},
    {"download_k_total", &C::download_k_total},
    {"comment", &C::comment},
    {"doors_opened", &C::doors_opened},
    {"messages_left", &C::messages_left},
    {"cterm_version", &C::cterm_version},
    {"charset", &C::charset},
    {"language", &C::language},
    {"network", &C::network},
    {"system_directory", &C::system_directory},
    // the name the caller goes by, the port's rate, RIP or not
    {"handle", [](const CallerRecord& c) { return handle_name(c); }},
    {"port_rate", [](const CallerRecord& c) { return port_rate(c); }},
    {"rip", [](const CallerRecord& c) { return std::string(rip(c) ? "Y" : "N"); }},
};

std::string field(const CallerRecord& c, std::string_view name) {
  for (const Field& f : kFields) {
    if (f.name == name) return value_of(c, f.member);
  }
  ADD_FAILURE() << "no field " << name;
  return {};
}

// The caller as a run reads him from `bytes`, the drop file of `kind` in
// D:\IN\ as `file` (with `zr_dat` there when not empty): read, derived, the
// sysop told.
// Files beside the one read, by name.
using Beside = std::vector<std::pair<std::string, std::string>>;

CallerRecord read_in(std::string_view kind, const std::string& file, const std::string& bytes,
                     const std::string& zr_dat = {}, const std::string& node = {}, const Beside& beside = {}) {
  test::MemoryFiles files;
  files.add_folder("D:\\IN");
  files.put("D:\\IN\\" + file, bytes);
  for (const auto& [name, content] : beside) files.put("D:\\IN\\" + name, content);
  if (!zr_dat.empty()) files.put("D:\\IN\\ZR.DAT", zr_dat);
  RunSettings settings;
  settings.input_path = "D:\\IN\\";
  settings.node = node;
  CallerRecord c = default_caller(test::kNow);
  std::string section;
  const bool zr_dat_read = read_drop_file_board(files, settings, c);
  c = read_drop_file(files, input_kind(kind), settings, test::kNow, zr_dat_read, c, section).caller;
  take_node_option(c, settings.node);
  derive_connection(c);
  detect_sysop(c);
  return c;
}

std::string written(const TextFormat& format, const CallerRecord& caller) {
  const RunSettings settings;
  const std::string output_path = "D:\\DOORS\\";
  return write_text(format, WriterInput{caller, settings, output_path, test::kNow});
}

// Each kind, the fields our writer of it carries: a caller written by it and
// read back agrees with the host's caller on every one of them.
struct Carrying {
  const char* kind;
  const char* file;
  std::vector<const char*> fields;
};

const Carrying kCarried[] = {
    {"DOOR.SYS",
     "DOOR.SYS",
     {"full_name",      "first_name",       "last_name",      "city",           "password",
      "home_phone",     "data_phone",       "security_level", "record_number",  "is_sysop",
      "times_on",       "page_length",      "upload_count",   "download_count", "last_call_date",
      "last_scan_date", "birth_date",       "time_on",        "logon_time",     "time_left",
      "download_k_today", "download_k_limit", "upload_k_total", "daily_file_limit", "graphics",
      "screen_display", "printer",          "page_bell",      "caller_alarm",   "baud_rate",
      "parity",         "comm_port",        "port_digit",     "node",           "call_mode",
      "sysop_name"}},
    {"DOOR32.SYS",
     "DOOR32.SYS",
     // not the sysop's name, so not whether the caller is the sysop
     {"full_name", "first_name", "last_name", "alias", "security_level", "record_number", "time_left", "graphics",
      "baud_rate", "comm_port", "port_digit", "node", "call_mode"}},
    {"DORINFOX.DEF",
     "DORINFO1.DEF",
     {"full_name", "first_name", "last_name", "city", "security_level", "is_sysop", "time_left", "graphics",
      "baud_rate", "data_bits", "parity", "stop_bits", "comm_port", "port_digit", "call_mode", "board_name",
      "sysop_first_name", "sysop_last_name", "sysop_name"}},
    {"BBSDEV.DRP",
     "BBSDEV.DRP",
     // no rate or port: a remote caller's rate is the caller record's default
     {"full_name", "first_name", "last_name", "security_level", "record_number", "is_sysop", "page_length", "time_left",
      "graphics", "screen_display", "node", "call_mode", "board_name", "sysop_first_name", "sysop_last_name",
      "sysop_name"}},
    {"CHAIN.TXT",
     "CHAIN.TXT",
     {"full_name", "first_name", "last_name", "alias", "security_level", "is_sysop", "last_call_date", "time_left",
      "graphics", "baud_rate", "data_bits", "parity", "stop_bits", "comm_port", "port_digit", "call_mode",
      "board_name", "sysop_name"}},
};

// Host -> kind -> caller, without ZR.DAT: every field the kind carries
// comes back as the host files gave it, for a remote, a local, a seven-bit
// and a sysop caller.
TEST(DropFileInput, EachKindGivesBackTheFieldsItCarries) {
  test::HostCall sysop;
  sysop.name = "SAM SYSOP";
  test::HostCall seven_bit;
  seven_bit.graphics = "7";
  const std::pair<const char*, test::HostCall> callers[] = {
      {"remote", {}}, {"local", test::local_call()}, {"seven-bit", seven_bit}, {"sysop", sysop}};
  for (const Carrying& k : kCarried) {
    const TextFormat& format = *input_kind(k.kind).format;
    for (const auto& [what, call] : callers) {
      SCOPED_TRACE(std::string(k.kind) + ", " + what);
      const CallerRecord host = test::host_caller(call);
      const CallerRecord read = read_in(k.kind, k.file, written(format, host));
      // as a text line can carry it: a NUL of a short host field is a blank
      for (const char* name : k.fields) EXPECT_EQ(field(read, name), line_safe(field(host, name))) << name;
    }
  }
}

// What each kind carries as our writer writes it and its reader reads it
// back, beyond the host's fields: the values a drop file may give.
struct Kind {
  const char* input;   // as -F names it
  const char* writer;  // the output kind that writes it
  const char* file;
  std::vector<const char*> fields;
};

// What the 33-line CALLINFO.BBS carries; the 36-line one adds the node.
const std::vector<const char*> kCallinfo33 = {
    "full_name",        "first_name",       "last_name",       "city",           "security_level",
    "time_left",        "graphics",         "password",        "record_number",  "time_used",
    "time_on",          "logon_time",       "protocol_letter", "download_files_today", "daily_file_limit",
    "download_k_today", "download_k_limit", "home_phone",      "last_call_date", "last_call_time",
    "menu_level",       "access_scope",     "last_scan_date",  "times_on",       "page_length",
    "last_message_read", "upload_count",    "download_count",  "data_bits",      "call_mode",
    "comm_port",        "port_digit",       "birth_date",      "baud_rate"};

std::vector<const char*> with(std::vector<const char*> fields, std::initializer_list<const char*> more) {
  fields.insert(fields.end(), more);
  return fields;
}

const Kind kKinds[] = {
    {"DOOR.SYS",
     "DOOR.SYS",
     "DOOR.SYS",
     {"full_name",     "first_name",     "last_name",        "handle",          "city",           "password",
      "home_phone",    "data_phone",     "security_level",   "record_number",   "times_on",       "page_length",
      "upload_count",  "download_count", "last_call_date",   "last_call_time",  "last_scan_date", "birth_date",
      "logon_time",    "time_left",      "download_k_today", "download_k_limit",
      "upload_k_total", "daily_file_limit", "download_files_today", "download_k_total", "graphics",
      "screen_display", "printer",       "page_bell",        "caller_alarm",    "baud_rate",      "port_rate",
      "parity",        "comm_port",      "port_digit",       "node",            "call_mode",      "sysop_name",
      "menu_level",    "protocol_letter", "expiry_date",     "conferences",     "conference",     "event_time",
      "error_correcting", "ansi_without_graphics", "record_locking", "default_colour", "comment", "doors_opened",
      "messages_left"}},
    {"DOOR32.SYS",
     "DOOR32.SYS",
     "DOOR32.SYS",
     {"full_name", "first_name", "last_name", "handle", "security_level", "record_number", "time_left", "graphics",
      "emulation", "rip", "bbs_id", "baud_rate", "comm_port", "port_digit", "node", "call_mode"}},
    {"DORINFOX.DEF",
     "DORINFOx.DEF",
     "DORINFO1.DEF",
     {"full_name", "first_name", "last_name", "city", "security_level", "time_left", "graphics", "baud_rate",
      "data_bits", "parity", "stop_bits", "comm_port", "port_digit", "call_mode", "board_name", "sysop_name"}},
    {"BBSDEV.DRP",
     "BBSDEV.DRP",
     "BBSDEV.DRP",
     // its one name is the one the caller goes by
     {"handle", "security_level", "record_number", "page_length", "screen_columns", "time_left", "graphics", "rip",
      "cterm_version", "charset", "language", "bbs_id", "screen_display", "node", "call_mode", "board_name",
      "sysop_name"}},
    {"CHAIN.TXT",
     "CHAIN.TXT",
     "CHAIN.TXT",
     {"full_name", "first_name", "last_name", "handle", "record_number", "age", "sex", "gold", "call_sign",
      "last_call_date", "screen_columns", "page_length", "security_level", "co_sysop", "graphics", "time_left",
      "baud_rate", "data_bits", "parity", "stop_bits", "comm_port", "port_digit", "call_mode", "board_name",
      "sysop_name"}},
    {"CALLINFO.BBS", "CALLINFO.BBS(WC2)", "CALLINFO.BBS", with(kCallinfo33, {"node"})},
    {"CALLINFO.BBS", "CALLINFO.BBS(WC113)", "CALLINFO.BBS", kCallinfo33}, 
    // the minutes allowed, not the minutes left; no port or rate but the code's
    {"CALLINFO.BBS",
     "CALLINFO.BBS(GEN)",
     "CALLINFO.BBS",
     {"full_name",     "first_name",      "last_name",   "city",           "security_level",       "graphics",
      "password",      "record_number",   "time_used",   "time_on",        "logon_time",           "protocol_letter",
      "download_files_today", "daily_file_limit", "download_k_today", "download_k_limit", "home_phone",
      "last_call_date", "last_call_time", "menu_level",  "access_scope",   "last_scan_date",       "times_on",
      "page_length",   "last_message_read", "upload_count", "download_count", "data_bits",         "call_mode",
      "baud_rate"}},
    {"SFDOORS.DAT",
     "SFDOORS.DAT",
     "SFDOORS.DAT",
     {"record_number", "full_name", "first_name", "last_name", "password", "baud_rate", "comm_port", "port_digit",
      "time_left", "logon_time", "graphics", "security_level", "upload_count", "download_count", "time_allowed",
      "time_used", "added_minutes", "call_mode"}},
    {"TRIBBS.SYS",
     "TRIBBS.SYS",
     "TRIBBS.SYS",
     {"record_number", "full_name", "first_name", "last_name", "handle", "password", "security_level", "menu_level",
      "graphics", "time_left", "home_phone", "city", "birth_date", "node", "comm_port", "port_digit", "baud_rate",
      "port_rate", "error_correcting", "board_name", "sysop_name", "rip", "call_mode"}},
    // alone, without its DORINFO1.DEF
    {"EXITINFO.BBS",
     "EXITINFO.BBS",
     "EXITINFO.BBS",
     {"full_name",     "first_name",     "last_name",        "city",             "data_phone",
      "home_phone",    "last_call_time", "last_call_date",   "graphics",         "messages_left",
      "security_level", "times_on",      "upload_count",     "download_count",   "upload_k_total",
      "download_k_total", "download_k_today", "download_k_limit", "time_used",   "page_length",
      "logon_time",    "time_left",      "record_number",    "error_correcting", "rip",
      "baud_rate",     "call_mode"}},
};

// The bytes the writer of `kind` makes of `caller`.
std::string written_by(std::string_view kind, const CallerRecord& caller) {
  const FileKind* k = find_kind(kind);
  if (k == nullptr) {
    ADD_FAILURE() << "no kind " << kind;
    return {};
  }
  const RunSettings settings;
  const std::string output_path = "D:\\DOORS\\";
  return build_file(*k, WriterInput{caller, settings, output_path, test::kNow}).bytes;
}

// Callers rich in what drop files carry, as a drop file read in gave them.
std::vector<std::pair<const char*, CallerRecord>> rich_callers() {
  // the writers' caller, whose fields no host file fills differ already
  CallerRecord c = test::marked_caller();
  c.baud_rate = "19200";
  // without the host's blank in column 13, which TRIBBS.SYS and EXITINFO.BBS drop
  c.home_phone = "217-555-0143";
  c.data_phone = "217-555-0142";
  c.alias = "Johnny Q";
  c.record_number = 17;
  c.page_length = "50";
  c.menu_level = "EXPERT";
  c.access_scope = "CONF";
  c.last_call_time = "18:05";
  c.upload_k_total = 300;
  c.given = {.record_number = true, .page_length = true, .transfers = true, .daily_counts = true,
             .data_bits = true, .last_call = true, .protocol = true, .menu_level = true, .access_scope = true,
             .last_scan_date = true, .last_message_read = true, .birth_date = true, .graphics = true,
             .screen_display = true};
  c.bbs_id = "Mystic BBS 1.12";
  c.emulation = 3;  // RIP
  c.screen_columns = 132;
  c.age = 60;  // of the birth date, on 12/22/26
  c.sex = "F";
  c.gold = "12.50";
  c.call_sign = "KD9XYZ";
  c.co_sysop = true;
  c.expiry_date = "12/31/27";
  c.conferences = "AB";
  c.conference = "B";
  c.event_time = "03:30";
  c.error_correcting = true;
  c.ansi_without_graphics = true;
  c.record_locking = false;
  c.default_colour = 7;
  c.download_k_total = 5000;
  c.comment = "Likes LORD";
  c.doors_opened = 9;
  c.messages_left = 42;
  c.port_rate = "38400";
  c.cterm_version = "1.2";
  c.charset = "CP437";
  c.language = "de-DE";
  derive_connection(c);
  detect_sysop(c);

  CallerRecord local = c;
  local.baud_rate = "0";
  local.comm_port = "COM0";
  local.alias.clear();
  local.emulation = 1;
  local.record_number = 5;
  local.error_correcting = false;
  derive_connection(local);
  return {{"remote, RIP, an alias", c}, {"local, ANSI", local}};
}

// Lossless across formats: for every input kind I and every kind O, a
// caller written as I, read, written as O and read again keeps every field
// that I and O both carry.
TEST(DropFileInput, LosslessAcrossFormats) {
  for (const auto& [what, rich] : rich_callers()) {
    for (const Kind& in : kKinds) {
      const CallerRecord once = read_in(in.input, in.file, written_by(in.writer, rich));
      for (const Kind& out : kKinds) {
        SCOPED_TRACE(std::string(what) + ": " + in.input + " -> " + out.input);
        const CallerRecord twice = read_in(out.input, out.file, written_by(out.writer, once));
        for (const char* name : in.fields) {
          if (std::find_if(out.fields.begin(), out.fields.end(), [&](const char* f) { return std::string_view(f) == name; }) ==
              out.fields.end()) {
            continue;
          }
          EXPECT_EQ(field(twice, name), field(rich, name)) << name;
        }
      }
    }
  }
}

// Nothing the file does not give: a level below 0 reads as 0, never as the
// top of a 16-bit field (65531 for -5) in a binary file a door reads; a
// blank caller's name beside a blank sysop's name is not the sysop.
TEST(DropFileInput, NothingGrantedThatTheFileDidNotGive) {
  struct Case {
    const char* what;
    void (*set)(CallerRecord&);
    const char* field;
    const char* expected;
  } cases[] = {
      {"level -5", [](CallerRecord& c) { c.security_level = "-5"; }, "security_level", "0"},
      {"blank names",
       [](CallerRecord& c) {
         set_caller_name(c, "");
         set_sysop_name(c.config, "");
       },
       "is_sysop", "N"},
  };
  for (const Case& c : cases) {
    CallerRecord host = test::host_caller({});
    c.set(host);
    for (const Carrying& k : kCarried) {
      SCOPED_TRACE(std::string(c.what) + ", " + k.kind);
      EXPECT_EQ(field(read_in(k.kind, k.file, written(*input_kind(k.kind).format, host)), c.field), c.expected);
    }
  }
}

// A board's DOOR.SYS of 20 lines for its sysop at the keyboard: line 10
// "SYSOP" stands for the sysop's own name.
const char* const kLocalSysopDoorSys =
    "COM0:\r\n0\r\nN\r\n1\r\n0\r\nY\r\nN\r\nN\r\nN\r\nSYSOP\r\nHERE\r\n\r\n\r\n\r\n255\r\n1\r\n01/01/26\r\n"
    "600\r\n10\r\nNG\r\n";
// A ZR.DAT naming the sysop SAM SYSOP.
const char* const kSysopZrDat = "B\r\nSAM\r\nSYSOP\r\nCOM2\r\n\r\nH\r\n\r\n\r\n";

// An EXITINFO.BBS as a board writes it, field by field at its offsets.
std::string exitinfo_of_a_board() {
  using E = Encoding;
  Record r(903);
  const auto put = [&](std::size_t offset, std::size_t width, E e, const FieldValue& v) {
    r.put(zr::Field{offset, width, e}, v);
  };
  put(0, 2, E::uint16, 9600.0);                  // BaudRate
  put(241, 36, E::pstr, "ERIC EXIT");            // User.Name
  put(277, 26, E::pstr, "TULSA, OK");            // User.City
  put(319, 13, E::pstr, "918-555-0101");         // User.DataPhone
  put(332, 13, E::pstr, "918-555-0100");         // User.HomePhone
  put(345, 6, E::pstr, "07:45");                 // User.LastTime
  put(351, 9, E::pstr, "12-21-26");              // User.LastDate
  put(360, 1, E::byte, std::uint8_t{0x0E});      // Attrib: clear screen, pause, ANSI
  put(369, 2, E::uint16, 8.0);                   // TimesPosted
  put(373, 2, E::uint16, 40.0);                  // SecLvl
  put(375, 2, E::uint16, 33.0);                  // Times
  put(377, 2, E::uint16, 4.0);                   // Ups
  put(379, 2, E::uint16, 9.0);                   // Downs
  put(381, 2, E::uint16, 120.0);                 // UpK
  put(383, 2, E::uint16, 4000.0);                // DownK
  put(385, 2, E::int16, std::int16_t{50});       // TodayK
  put(387, 2, E::int16, std::int16_t{12});       // Elapsed
  put(389, 2, E::int16, std::int16_t{25});       // Len
  put(420, 6, E::pstr, "20:10");                 // LoginTime
  put(426, 9, E::pstr, "12-22-26");              // LoginDate
  put(435, 2, E::int16, std::int16_t{75});       // TmLimit
  put(445, 2, E::int16, std::int16_t{44});       // UserRecNum
  put(451, 2, E::int16, std::int16_t{950});      // DownLimit
  put(644, 1, E::byte, std::uint8_t{1});         // ScreenClear
  put(648, 2, E::int16, std::int16_t{25});       // ScreenLength
  put(650, 1, E::byte, std::uint8_t{1});         // MNP_Connect
  put(701, 1, E::byte, std::uint8_t{1});         // ANSI_Capable
  put(703, 1, E::byte, std::uint8_t{1});         // RIP_Active
  return r.bytes();
}

// Files in the shapes other boards write, each read as a careful reader
// would take it; --explain finds in them only what breaks the format or
// what a door would misread.
TEST(DropFileInput, RealWorldFiles) {
  // A whole DOOR.SYS after its port and rate as a board of today writes it,
  // its own values where zr writes constants (22, 24, 25, 38, 41, 50-52).
  const std::string door_sys_from_line_3 =
      "8\r\n1\r\n38400\r\nY\r\nN\r\nY\r\nY\r\nLee Chan\r\nLocal\r\n\r\n\r\n\r\n90\r\n412\r\n"
      "12/20/26\r\n5400\r\n90\r\nGR\r\n24\r\nN\r\n\r\n1\r\n01/01/27\r\n1\r\nZ\r\n0\r\n0\r\n0\r\n0\r\n01/01/80\r\n"
      "/bbs/node1/\r\n/bbs/data/\r\nKim Park\r\nLC\r\n00:00\r\nY\r\nN\r\nY\r\n7\r\n0\r\n12/20/26\r\n19:42\r\n"
      "18:00\r\n0\r\n0\r\n0\r\n0\r\nLikes chess\r\n0\r\n0\r\n";
  struct Case {
    const char* what;
    const char* kind;
    const char* file;
    std::string bytes;
    std::vector<std::pair<const char*, const char*>> expected;
    std::string zr_dat = {};  // ZR.DAT beside the file; none when empty
    // what zr --explain finds in the file; none: a sound file, exit 0
    std::vector<const char*> findings = {};
    Beside beside = {};                // files beside it, read too
    const char* explained_as = nullptr;  // the kind --explain is given; none: the kind read
    std::vector<const char*> notes = {};  // what --explain notes of it, no finding
  } cases[] = {
      {"a BBSDEV.DRP of a web board's caller on the door's standard streams, in LF, without a logoff",
       "BBSDEV.DRP",
       "bbsdev.drp",
       "1.0\nstdio\n\nRen\u00E9 M\u00FCller\nf3a9-77\n132\n50\ny\nN\n\n\nUTF-8\nde-DE\nWebBoard 2.4\n"
       "Caf\u00E9 \u00DCbel\nThe Op\n 75\n4\nN\n",
       {{"full_name", "Ren\x82 M\x81ller"},  // code page 437 é and ü
        {"first_name", "Ren\x82"},
        {"record_number", "2"},         // a key that is no number: the default
        {"page_length", "50"},
        {"graphics", "Y"},
        {"time_left", "32767"},         // no logoff: the time is not limited
        {"board_name", "Caf\x82 \x9a" "bel"},
        {"sysop_name", "The Op"},
        {"security_level", "75"},
        {"node", "4"},
        {"screen_display", "N"},
        {"call_mode", "REMOTE"}}},
      {"a 31-line DOOR.SYS in LF, y/n in lower case, data bits on line 3",
       "DOOR.SYS",
       "door.sys",
       "COM1:\n38400\n8\n3\n38400\ny\nn\nY\nn\nJane Doe\nPortland, OR\n503-555-0100\n503-555-0101\n"
       "pw\n 50 \n12\n12/20/26\n3600\n60\ngr\n25\ny\n\n\n12/31/99\n17\nZ\n2\n4\n0\n9999\n",
       {{"full_name", "Jane Doe"},
        {"first_name", "Jane"},
        {"last_name", "Doe"},
        {"comm_port", "COM1"},
        {"baud_rate", "38400"},
        {"data_bits", "8"},
        {"parity", "N"},
        {"node", "3"},
        {"screen_display", "Y"},
        {"printer", "N"},
        {"security_level", "50"},
        {"time_left", "60"},
        {"graphics", "Y"},
        {"page_length", "25"},
        {"record_number", "17"},
        {"download_k_limit", "9999"},
        {"birth_date", "12/22/26"},  // line 32 absent: the default
        {"sysop_name", "SYSOP"},     // no ZR.DAT: the default
        {"call_mode", "REMOTE"}},
       {},
       {"line 15 (security level) \" 50 \": a blank after the number"},
       {},
       nullptr,
       {"31 lines, a short form of DOOR.SYS that boards write: zr -F reads it"}},
      {"a DOOR.SYS of 20 lines for a local sysop, ZR.DAT naming him",
       "DOOR.SYS",
       "DOOR.SYS",
       kLocalSysopDoorSys,
       {{"full_name", "SAM SYSOP"},  // the sysop's name
        {"is_sysop", "Y"},
        {"record_number", "1"},
        {"baud_rate", "0"},
        {"comm_port", "COM0"},
        {"call_mode", "LOCAL"},
        {"time_left", "10"},
        {"graphics", "N"}},
       kSysopZrDat,
       {}, {}, nullptr, {"20 lines, a short form of DOOR.SYS that boards write: zr -F reads it"}},
      // Nothing names a sysop: the default "SYSOP" stands for none, and a
      // caller called SYSOP is no sysop (record 1, the sysop's flags).
      {"a DOOR.SYS of 20 lines with SYSOP for the name, no ZR.DAT and no line 35",
       "DOOR.SYS",
       "DOOR.SYS",
       kLocalSysopDoorSys,
       {{"full_name", "SYSOP"}, {"is_sysop", "N"}, {"record_number", "2"}},
       {},
       {}, {}, nullptr, {"20 lines, a short form of DOOR.SYS that boards write: zr -F reads it"}},
      {"a DOOR32.SYS of a caller named sysop, no ZR.DAT",
       "DOOR32.SYS",
       "door32.sys",
       "2\n5\n38400\nSome Board 1.0\n42\nsysop\nsysop\n20\n45\n1\n2\n",
       {{"full_name", "sysop"}, {"is_sysop", "N"}, {"record_number", "42"}}},
      // Numbers past their fields: not stored, neither wrapped nor cut.
      {"a DOOR32.SYS whose record number and minutes are past 16 bits",
       "DOOR32.SYS",
       "door32.sys",
       "2\n5\n38400\nSome Board 1.0\n65537\nJohn Smith\nJohnny\n20\n99999\n1\n2\n",
       {{"record_number", "2"}, {"time_left", "0"}},
       {},
       {"line 5 (user record number) \"65537\": not a number value", "line 9 (minutes left) \"99999\": not a number"}},
      {"a DOOR.SYS of 20 lines with blanks after the port, the parity and GR",
       "DOOR.SYS",
       "DOOR.SYS",
       "COM3: \r\n2400\r\nE \r\n1\r\n2400\r\nY\r\nN\r\nN\r\nN\r\nJOHN DOE\r\nX\r\n\r\n\r\n\r\n10\r\n1\r\n"
       "01/01/26\r\n600\r\n10\r\nGR \r\n",
       {{"comm_port", "COM3"}, {"port_digit", "3"}, {"parity", "E"}, {"graphics", "Y"}},
       {},
       {}, {}, nullptr, {"20 lines, a short form of DOOR.SYS that boards write: zr -F reads it"}},
      // Seconds past what 16-bit minutes hold are not taken: the minutes
      // line says the time.
      {"a DOOR.SYS of 20 lines whose seconds line is past 16-bit minutes",
       "DOOR.SYS",
       "DOOR.SYS",
       "COM3:\r\n2400\r\nN\r\n1\r\n2400\r\nY\r\nN\r\nN\r\nN\r\nJOHN DOE\r\nX\r\n\r\n\r\n\r\n10\r\n1\r\n"
       "01/01/26\r\n99999999\r\n10\r\nGR\r\n",
       {{"time_left", "10"}},
       {},
       {"line 18 (seconds left) \"99999999\": not a number"}},
      {"a DOOR.SYS naming the sysop \"Sysop \", ZR.DAT naming him",
       "DOOR.SYS",
       "DOOR.SYS",
       "COM0:\r\n0\r\nN\r\n1\r\n0\r\nY\r\nN\r\nN\r\nN\r\nSysop \r\nX\r\n\r\n\r\n\r\n10\r\n1\r\n"
       "01/01/26\r\n600\r\n10\r\nNG\r\n",
       {{"full_name", "SAM SYSOP"}, {"is_sysop", "Y"}},  // the sysop's name
       kSysopZrDat,
       {}, {}, nullptr, {"20 lines, a short form of DOOR.SYS that boards write: zr -F reads it"}},
      {"a DORINFO1.DEF of the sysop, known by one name, the last-name lines empty",
       "DORINFOX.DEF",
       "DORINFO1.DEF",
       "B\nAl\n\nCOM0\n0 BAUD,N,8,1\n0\nAL\n\nX\n1\n30\n45\n",
       {{"sysop_name", "Al"}, {"full_name", "AL"}, {"is_sysop", "Y"}}},
      {"a DORINFO1.DEF with blanks after the port and the sysop's last name",
       "DORINFOX.DEF",
       "DORINFO1.DEF",
       "B\nAl\nAdmin \nCOM3  \n2400 BAUD,N,8,1\n0\nAL\nADMIN\nX\n1\n30\n45\n",
       {{"comm_port", "COM3"}, {"port_digit", "3"}, {"sysop_name", "Al Admin"}, {"is_sysop", "Y"}}},
      {"a DOOR32.SYS of a telnet caller on socket 5",
       "DOOR32.SYS",
       "door32.sys",
       "2\n5\n38400\nSome Board 1.0\n42\nJohn Smith\nJohnny\n20\n45\n1\n2\n",
       {{"comm_handle", "5"},
        {"baud_rate", "38400"},
        {"call_mode", "REMOTE"},
        {"record_number", "42"},
        {"full_name", "John Smith"},
        {"alias", "Johnny"},
        {"security_level", "20"},
        {"time_left", "45"},
        {"graphics", "Y"},
        {"node", "2"}}},
      {"a DOOR32.SYS of a local caller with RIP, blanks after the numbers",
       "DOOR32.SYS",
       "DOOR32.SYS",
       "0 \r\n0\r\n0\r\nX\r\n7 \r\nAnn Lee\r\nAnn Lee\r\n10\r\n30 \r\n3\r\n1\r\n",
       {{"call_mode", "LOCAL"},
        {"baud_rate", "0"},
        {"comm_port", "COM0"},
        {"alias", ""},  // the real name again is no alias
        {"record_number", "7"},
        {"time_left", "30"},
        {"graphics", "Y"}},
       {},
       {"line 1 (comm type, 0 local, 1 serial, 2 telnet) \"0 \": a blank after the number",
        "line 5 (user record number) \"7 \": a blank after the number",
        "line 9 (minutes left) \"30 \": a blank after the number"}},
      {"a DORINFO1.DEF with ANSI graphics 2 and trailing blanks",
       "DORINFOX.DEF",
       "dorinfo1.def",
       "Retro Hub\nAl\nAdmin\nCOM1\n38400 BAUD,N,8,1\n0\nBOB  \nBROWN  \nDenver, CO\n2\n100\n90\n",
       {{"board_name", "Retro Hub"},
        {"sysop_name", "Al Admin"},
        {"comm_port", "COM1"},
        {"baud_rate", "38400"},
        {"full_name", "BOB BROWN"},
        {"last_name", "BROWN"},
        {"graphics", "Y"},
        {"security_level", "100"},
        {"time_left", "90"}}},
      {"a DOOR.SYS a board writes for a local logon: COM0: and the port's rate, ZR.DAT locking 19200",
       "DOOR.SYS",
       "DOOR.SYS",
       "COM0:\r\n38400\r\n" + door_sys_from_line_3,
       {{"call_mode", "LOCAL"},  // port 0: local, whatever line 2 says
        {"baud_rate", "0"},
        {"comm_port", "COM0"},
        {"port_digit", "0"},
        {"baud_locked", "0"},  // a local caller's rate is never locked
        {"comm_type", "as call mode"},
        {"full_name", "Lee Chan"},
        {"alias", "LC"},
        {"time_left", "90"},
        {"security_level", "90"}},
       "B\r\nSAM\r\nSYSOP\r\nCOM2\r\n19200\r\nH\r\n\r\n\r\n"},
      {"a DOOR.SYS of a local call as \"com0\", no colon, lower case",
       "DOOR.SYS",
       "door.sys",
       "com0\n2400\nN\n1\n2400\nY\nN\nN\nN\nANN LEE\nX\n\n\n\n10\n1\n01/01/26\n600\n10\nNG\n",
       {{"call_mode", "LOCAL"}, {"baud_rate", "0"}, {"comm_port", "COM0"}},
       {},
       {}, {}, nullptr, {"20 lines, a short form of DOOR.SYS that boards write: zr -F reads it"}},
      {"a DOOR.SYS of a caller on the door's standard I/O, COM0:STDIO",
       "DOOR.SYS",
       "DOOR.SYS",
       "COM0:STDIO\r\n38400\r\n" + door_sys_from_line_3,
       {{"comm_type", "stdio"},
        {"call_mode", "REMOTE"},
        {"baud_rate", "38400"},
        {"comm_port", "COM1"},  // no port of its own: the default, for a DOS door's COMn
        {"node", "1"}}},
      {"a DOOR.SYS of a caller on inherited socket 21, COM0:SOCKET21, rate 0",
       "DOOR.SYS",
       "DOOR.SYS",
       "COM0:SOCKET21\r\n0\r\n" + door_sys_from_line_3,
       {{"comm_type", "socket"},
        {"comm_handle", "21"},
        {"call_mode", "REMOTE"},  // a socket is a remote caller, whatever the rate
        {"baud_rate", "1200"}}},  // none given: the caller record's default
      {"a DOOR32.SYS 2/-1 of a board written in Node, the caller on the door's standard I/O, in LF",
       "DOOR32.SYS",
       "door32.sys",
       "2\n-1\n38400\nNodeBoard 0.0.14\n3\nJane Roe\njroe\n30\n120\n1\n1\n",
       {{"comm_type", "stdio"},
        {"call_mode", "REMOTE"},
        {"baud_rate", "38400"},
        {"comm_handle", "0"},
        {"record_number", "3"},
        {"full_name", "Jane Roe"},
        {"alias", "jroe"},
        {"time_left", "120"}}},
      {"a DOOR32.SYS of comm type 2 with no handle, the caller on standard I/O",
       "DOOR32.SYS",
       "door32.sys",
       "2\n\n0\nPyBoard\n3\nJane Roe\njroe\n30\n120\n1\n1\n",
       {{"comm_type", "stdio"}, {"call_mode", "REMOTE"}, {"baud_rate", "1200"}}},
      {"a DORINFO1.DEF of a local call: COM0 and a bare rate",
       "DORINFOX.DEF",
       "DORINFO1.DEF",
       "Retro Hub\r\nAl\r\nAdmin\r\nCOM0\r\n38400\r\n0\r\nBOB\r\nBROWN\r\nDenver, CO\r\n1\r\n100\r\n90\r\n",
       {{"call_mode", "LOCAL"}, {"baud_rate", "0"}, {"comm_port", "COM0"}, {"baud_locked", "0"}, {"time_left", "90"}}},
      {"a DORINFO1.DEF of a serial caller with a bare rate",
       "DORINFOX.DEF",
       "DORINFO1.DEF",
       "Retro Hub\r\nAl\r\nAdmin\r\nCOM2\r\n19200\r\n0\r\nBOB\r\nBROWN\r\nDenver, CO\r\n1\r\n100\r\n90\r\n",
       {{"call_mode", "REMOTE"}, {"baud_rate", "19200"}, {"comm_port", "COM2"}, {"port_digit", "2"}, {"parity", "N"}}},
      {"a CHAIN.TXT with seconds as \"    3300.00\", a local call in LF",
       "CHAIN.TXT",
       "chain.txt",
       "5\nzed\nZED ZULU\n \n30\nM\n0\n12/01/26\n80\n25\n60\n0\n0\n1\n0\n    3300.00\n\\g\\\n\\d\\\nlog\nKB\n0\n"
       "Zed's Den\nThe Op\n",
       {{"record_number", "5"},
        {"full_name", "ZED ZULU"},
        {"alias", "zed"},
        {"last_call_date", "12/01/26"},
        {"page_length", "25"},
        {"time_left", "55"},
        {"graphics", "Y"},
        {"baud_rate", "0"},
        {"call_mode", "LOCAL"},
        {"comm_port", "COM0"},
        {"board_name", "Zed's Den"},
        {"sysop_name", "The Op"}},
       {},
       {"23 lines: zr -F still reads it, but CHAIN.TXT has 30 lines"}},
      {"a CHAIN.TXT of 32 lines as WWIV writes it: gold and seconds as %10.2f, the port's rate and the network "
       "node after line 30",
       "CHAIN.TXT",
       "CHAIN.TXT",
       "7\r\nMRBILL\r\nBill Smith\r\n\r\n21\r\nM\r\n  16097.00\r\n12/20/26\r\n80\r\n25\r\n60\r\n0\r\n0\r\n1\r\n1\r\n"
       "   2225.78\r\nF:\\WWIV\\GFILES\\\r\nF:\\WWIV\\DATA\\\r\n261220.LOG\r\n2400\r\n2\r\nMrBill's Abode\r\nThe Op\r\n"
       "83680\r\n554\r\n5050\r\n22\r\n42\r\n1\r\n8N1\r\n2400\r\n7400\r\n",
       {{"record_number", "7"},
        {"alias", "MRBILL"},
        {"full_name", "Bill Smith"},
        {"page_length", "25"},
        {"time_left", "37"},  // 2225.78 seconds
        {"call_mode", "REMOTE"},
        {"baud_rate", "2400"},
        {"comm_port", "COM2"},
        {"board_name", "MrBill's Abode"},
        {"sysop_name", "The Op"}},
       {},
       {},
       {},
       nullptr,
       {"lines 31-32 (port rate, network node number), which boards write after the 30 zr writes: zr -F does "
        "not read them"}},
      {"an SFDOORS.DAT of a remote caller at 14400 on COM1",
       "SFDOORS.DAT",
       "SFDOORS.DAT",
       "7\r\nJANE DOE\r\nsecret\r\nJANE\r\n14400\r\n1\r\n45\r\n72900\r\nC:\\SF\\\r\nTRUE\r\n50\r\n3\r\n12\r\n60\r\n"
       "900\r\n0\r\nFALSE\r\nFALSE\r\nFALSE\r\n14400\r\n",
       {{"record_number", "7"},
        {"full_name", "JANE DOE"},
        {"first_name", "JANE"},
        {"password", "secret"},
        {"baud_rate", "14400"},
        {"comm_port", "COM1"},
        {"port_digit", "1"},
        {"time_left", "45"},
        {"logon_time", "20:15"},  // 72900 seconds after midnight
        {"system_directory", "C:\\SF\\"},
        {"graphics", "Y"},
        {"security_level", "50"},
        {"upload_count", "3"},
        {"download_count", "12"},
        {"time_allowed", "60"},
        {"time_used", "15"},  // 900 seconds
        {"added_minutes", "0"},
        {"call_mode", "REMOTE"}}},
      {"a CALLINFO.BBS of 36 lines with the data-bits note, at 19200",
       "CALLINFO.BBS",
       "CALLINFO.BBS",
       "BOB SMITH\r\n4\r\nDALLAS, TX\r\n20\r\n90\r\nMONO\r\nPASS\r\n12\r\n10\r\n19:30\r\n19:30 12/22/26\r\nZ\r\n2\r\n"
       "10\r\n300\r\n1000\r\n214-555-0100\r\n12/20/26 18:00\r\nREGULAR\r\nALL\r\n12/19/26\r\n45\r\n23\r\n100\r\n5\r\n"
       "6\r\n8  { Databits }\r\nREMOTE\r\nCOM1\r\n01/15/70\r\n19200\r\nFALSE\r\nNormal Connection\r\n"
       "12/22/26 21:00\r\n2\r\n0\r\n",
       {{"full_name", "BOB SMITH"},
        {"baud_rate", "19200"},
        {"city", "DALLAS, TX"},
        {"security_level", "20"},
        {"time_left", "90"},
        {"graphics", "N"},
        {"password", "PASS"},
        {"record_number", "12"},
        {"time_used", "10"},
        {"time_on", "19:30"},
        {"logon_time", "19:30"},
        {"protocol_letter", "Z"},
        {"download_files_today", "2"},
        {"daily_file_limit", "10"},
        {"download_k_today", "300"},
        {"download_k_limit", "1000"},
        {"home_phone", "214-555-0100"},
        {"last_call_date", "12/20/26"},
        {"last_call_time", "18:00"},
        {"menu_level", "REGULAR"},
        {"access_scope", "ALL"},
        {"last_scan_date", "12/19/26"},
        {"times_on", "45"},
        {"page_length", "23"},
        {"last_message_read", "100"},
        {"upload_count", "5"},
        {"download_count", "6"},
        {"data_bits", "8"},
        {"comm_port", "COM1"},
        {"birth_date", "01/15/70"},
        {"node", "2"},
        {"call_mode", "REMOTE"}},
       {},
       {},
       {},
       "CALLINFO.BBS(WC2)"},
      {"a CALLINFO.BBS of 33 lines of a local caller",
       "CALLINFO.BBS",
       "CALLINFO.BBS",
       "AMY LOCAL\r\n0\r\nHOME\r\n255\r\n120\r\nCOLOR\r\nPW\r\n1\r\n0\r\n08:05\r\n08:05\r\nX\r\n0\r\n0\r\n0\r\n0\r\n"
       "555-0000\r\n12/21/26 23:59\r\nEXPERT\r\nALL\r\n12/21/26\r\n999\r\n24\r\n1\r\n0\r\n0\r\n8\r\nLOCAL\r\nCOM0\r\n"
       "02/29/80\r\n0\r\nFALSE\r\nNormal Connection\r\n",
       {{"full_name", "AMY LOCAL"},
        {"call_mode", "LOCAL"},
        {"baud_rate", "0"},
        {"comm_port", "COM0"},
        {"logon_time", "08:05"},
        {"graphics", "Y"},
        {"menu_level", "EXPERT"},
        {"birth_date", "02/29/80"},
        {"last_call_time", "23:59"}},
       {},
       {},
       {},
       "CALLINFO.BBS(WC113)"},
      {"a CALLINFO.BBS of 28 lines at 9600, the minutes on line 5",
       "CALLINFO.BBS",
       "CALLINFO.BBS",
       "GUS GENESIS\r\n3\r\nRENO, NV\r\n10\r\n60\r\nCOLOR\r\nGG\r\n9\r\n4\r\n21:00\r\n21:00\r\nA\r\n0\r\n0\r\n0\r\n0\r\n"
       "775-555-0199\r\n12/21/26 10:00\r\nEXPERT\r\nN\r\n00/00/00\r\n8\r\n24\r\n0\r\n0\r\n0\r\n8\r\nREMOTE\r\n",
       {{"full_name", "GUS GENESIS"},
        {"baud_rate", "9600"},
        {"time_left", "60"},
        {"time_allowed", "60"},
        {"record_number", "9"},
        {"last_call_date", "12/21/26"},
        {"last_call_time", "10:00"},
        {"times_on", "8"},
        {"call_mode", "REMOTE"}},
       {},
       {},
       {},
       "CALLINFO.BBS(GEN)"},
      {"a TRIBBS.SYS as a door kit's own test writes it, in LF",
       "TRIBBS.SYS",
       "tribbs.sys",
       "12\nDave Door\nhunter2\n100\nY\nY\n120\n555-1234\nSomewhere, USA\n03/15/80\n2\n1\n38400\n115200\nY\nY\n"
       "Test BBS\nSys Op\nDaveD\nN\n",
       {{"record_number", "12"},
        {"full_name", "Dave Door"},
        {"password", "hunter2"},
        {"security_level", "100"},
        {"menu_level", "EXPERT"},
        {"graphics", "Y"},
        {"time_left", "120"},
        {"home_phone", "555-1234"},
        {"city", "Somewhere, USA"},
        {"birth_date", "03/15/80"},
        {"node", "2"},
        {"comm_port", "COM1"},
        {"baud_rate", "38400"},
        {"port_rate", "115200"},
        {"error_correcting", "yes"},
        {"board_name", "Test BBS"},
        {"sysop_name", "Sys Op"},
        {"alias", "DaveD"},
        {"rip", "N"},
        {"call_mode", "REMOTE"}}},
      {"an EXITINFO.BBS of 903 bytes with the DORINFO1.DEF beside it, whose values win",
       "EXITINFO.BBS",
       "EXITINFO.BBS",
       exitinfo_of_a_board(),
       {{"full_name", "ERIC EXIT"},
        {"city", "TULSA, OK"},
        {"data_phone", "918-555-0101"},
        {"home_phone", "918-555-0100"},
        {"last_call_time", "07:45"},
        {"last_call_date", "12/21/26"},
        {"graphics", "Y"},
        {"messages_left", "8"},
        {"security_level", "40"},
        {"times_on", "33"},
        {"upload_count", "4"},
        {"download_count", "9"},
        {"upload_k_total", "120"},
        {"download_k_total", "4000"},
        {"download_k_today", "50"},
        {"time_used", "12"},
        {"page_length", "25"},
        {"logon_time", "20:10"},
        {"time_left", "70"},  // DORINFO1.DEF line 12 over TmLimit 75
        {"record_number", "44"},
        {"download_k_limit", "1000"},  // 50 today and 950 still allowed
        {"error_correcting", "yes"},
        {"rip", "Y"},
        {"comm_port", "COM2"},  // from DORINFO1.DEF
        {"baud_rate", "9600"},
        {"board_name", "Exit Board"},
        {"sysop_name", "Ed Op"},
        {"call_mode", "REMOTE"}},
       {},
       {},
       {{"DORINFO1.DEF", "Exit Board\r\nEd\r\nOp\r\nCOM2\r\n9600 BAUD,N,8,1\r\n0\r\nERIC\r\nEXIT\r\nTULSA, OK\r\n1\r\n40\r\n"
                         "70\r\n"}}},
  };
  // zr --explain over a file: its exit code, and what it printed.
  const auto explain = [](const std::string& file, const std::string& bytes, const char* kind) {
    test::MemoryRun run;
    run.files.add_folder("D:\\IN");
    run.files.put("D:\\IN\\" + file, bytes);
    const int code = kind != nullptr ? run.command({"--explain", "D:\\IN\\" + file, kind})
                                     : run.command({"--explain", "D:\\IN\\" + file});
    return std::pair{code, run.screen};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CallerRecord read = read_in(c.kind, c.file, c.bytes, c.zr_dat, {}, c.beside);
    for (const auto& [name, value] : c.expected) EXPECT_EQ(field(read, name), value) << name;

    // Another board's values where zr writes constants are no findings.
    const char* kind = c.explained_as != nullptr ? c.explained_as : c.kind;
    const auto [code, screen] = explain(c.file, c.bytes, kind);
    // by its name alone, the layout the reader takes
    if (c.explained_as != nullptr) {
      const std::string by_name = explain(c.file, c.bytes, nullptr).second;
      EXPECT_NE(by_name.find("explained as " + std::string(c.explained_as) + " (by its name and its lines"),
                std::string::npos)
          << by_name;
    }
    EXPECT_EQ(code, c.findings.empty() ? 0 : 1) << screen;
    for (const char* finding : c.findings) EXPECT_NE(screen.find(finding), std::string::npos) << finding;
    if (c.findings.empty()) {
      EXPECT_NE(screen.find("\nNo findings: a sound "), std::string::npos) << screen;
    }
    const auto notes = screen.find("\nNotes:\n");
    // (each file with notes here has another count of lines than zr writes)
    for (const char* note : c.notes) {
      EXPECT_NE(notes, std::string::npos) << screen;
      EXPECT_NE(screen.find(note, notes), std::string::npos) << note;
      EXPECT_EQ(screen.find(" in the full layout zr writes."), std::string::npos) << screen;
    }
    // Damaged copies: cut after line 3, an escape byte in line 1; a
    // binary record cut short.
    if (input_kind(c.kind).record != nullptr) {
      EXPECT_EQ(explain(c.file, c.bytes.substr(0, 100), kind).first, 1);
      continue;
    }
    std::size_t third = 0;
    for (int k = 0; k < 3; ++k) third = c.bytes.find('\n', third) + 1;
    const auto [cut_code, cut] = explain(c.file, c.bytes.substr(0, third), kind);
    EXPECT_EQ(cut_code, 1);
    EXPECT_NE(cut.find("\n  3 lines: fewer than the "), std::string::npos) << cut;
    const auto [escape_code, escape] = explain(c.file, "\x1b" + c.bytes, kind);
    EXPECT_EQ(escape_code, 1);
    EXPECT_NE(escape.find("\n  line 1 ("), std::string::npos) << escape;
    EXPECT_NE(escape.find(": a control byte, which a door acts on\n"), std::string::npos) << escape;
  }
}

// The sample BBS in memory; the drop files other boards wrote go into D:\IN.
class DropFileRun : public ::testing::Test {
 public:
  void SetUp() override {
    run_.load_sample();
    run_.files.add_folder("D:\\IN");
    run_.files.add_folder("D:\\OUT");
  }

  void put_in(const std::string& name, const std::string& bytes) { run_.files.put("D:\\IN\\" + name, bytes); }

  void set_pcboard_sys(const zr::Field& f, const std::string& text) {
    Record r(*run_.files.contents("C:\\PCB\\PCBOARD.SYS"));
    r.put_text(f, text);
    run_.files.put("C:\\PCB\\PCBOARD.SYS", r.bytes());
  }

  // The lines of a file written, CR LF checked.
  std::vector<std::string> lines(const std::string& path) {
    const auto bytes = run_.files.contents(path);
    if (!bytes) {
      ADD_FAILURE() << path << " not written";
      return {};
    }
    return test::crlf_lines(*bytes);
  }

  test::MemoryRun run_;
};

// zr F -F<F> on a file zr wrote, with the same clock, paths and ZR.DAT,
// gives the same bytes, for every kind and every caller of the table.
TEST_F(DropFileRun, RoundTripGivesTheSameBytes) {
  struct Kind {
    const char* door_type;
    const char* input;
  } kinds[] = {{"FORCE", "DOOR.SYS"},
               {"DOOR32", "DOOR32.SYS"},
               {"QUICKBBS", "DORINFOX.DEF"},
               {"WWIV", "CHAIN.TXT"},
               {"BBSDEV", "BBSDEV.DRP"},
               {"WC2", "CALLINFO.BBS"},
               {"WC", "CALLINFO.BBS"},
               {"GENESIS", "CALLINFO.BBS"},
               {"SPITFIRE", "SFDOORS.DAT"},
               {"TRIBBS", "TRIBBS.SYS"},
               // EXITINFO.BBS with its DORINFO1.DEF
               {"RA", "EXITINFO.BBS"}};
  struct Caller {
    const char* what;
    const char* options;
    void (*set)(DropFileRun&);
  } callers[] = {
      {"sample", "", [](DropFileRun&) {}},
      {"local", "", [](DropFileRun& t) { t.set_pcboard_sys(pcboard_sys14::connect_speed, "Local"); }},
      {"sysop", "", [](DropFileRun& t) { t.set_pcboard_sys(pcboard_sys14::full_name, "SAM SYSOP"); }},
      {"seven-bit", "", [](DropFileRun& t) { t.set_pcboard_sys(pcboard_sys14::graphics, "7"); }},
      {"locked rate",
       "",
       [](DropFileRun& t) {
         t.run_.files.put("C:\\PCB\\ZR.DAT",
                          TextLines().add("B").add("SAM").add("SYSOP").add("COM2").add("19200").add("H").add("").add("").bytes());
       }},
      {"node 3, time forced", " -N3 -T20", [](DropFileRun&) {}},
  };
  for (const Kind& k : kinds) {
    for (const Caller& c : callers) {
      SCOPED_TRACE(std::string(k.door_type) + ", " + c.what);
      run_ = test::MemoryRun();
      SetUp();
      c.set(*this);
      ASSERT_EQ(run_.run(std::string(k.door_type) + " C:\\PCB D:\\OUT" + c.options), 0) << run_.screen;
      std::map<std::string, std::string> written;  // every file of the door type
      for (const auto& [path, bytes] : run_.files.files()) {
        if (run_.files.folder_of(path) == "D:\\OUT") written[path] = bytes;
      }
      for (const auto& [path, bytes] : written) {
        put_in(path.substr(path.rfind('\\') + 1), bytes);
        run_.files.remove(path);
      }
      put_in("ZR.DAT", *run_.files.contents("C:\\PCB\\ZR.DAT"));

      ASSERT_EQ(run_.run(std::string(k.door_type) + " D:\\IN D:\\OUT -F" + k.input + c.options), 0) << run_.screen;
      for (const auto& [path, bytes] : written) EXPECT_EQ(run_.files.contents(path), bytes) << path;
    }
  }
}

// Across formats, end to end, with the same clock and ZR.DAT: every door
// type runs from each kind as it runs from the host files, writing the same
// files; those whose every value the kind carries come out byte for byte the
// same. Through DOOR.SYS the others differ only in what it does not carry:
// the minutes used (PCBOARD.SYS, USERS, CALLINFO.BBS, SFDOORS.DAT,
// EXITINFO.BBS), the protocol and the last call's time (CALLINFO.BBS) and
// the input path (SFDOORS.DAT). What DOOR.SYS says where the host files
// say nothing reaches the files that carry it: its expert mode and error
// correction TRIBBS.SYS lines 5 and 16, its record number and birth date
// (today's, so age 0) CHAIN.TXT lines 1 and 5.
TEST_F(DropFileRun, EveryDoorTypeRunsFromEachKind) {
  struct Kind {
    const char* door_type;
    const char* input;
    std::vector<std::string_view> same;  // door types whose files are byte for byte the same
  } kinds[] = {
      {"FORCE",
       "DOOR.SYS",
       {"BBSDEV", "DOOR32", "EIS", "FORCE", "GAP", "MGW", "OO", "OPENDOOR", "PHOENIX", "RBBS16", "RYBBS", "SRE"}},
      {"DOOR32", "DOOR32.SYS", {"BBSDEV", "DOOR32", "MGW", "OO", "OPENDOOR", "PHOENIX", "SRE"}},
      {"QUICKBBS", "DORINFOX.DEF", {"EIS", "MGW", "OO", "OPENDOOR", "RBBS16", "SRE"}},
      {"WWIV", "CHAIN.TXT", {"MGW", "OO", "OPENDOOR", "SRE", "WWIV"}},
      {"BBSDEV", "BBSDEV.DRP", {"BBSDEV"}},  // no rate: the others hold the default one
  };
  const std::string_view keywords[] = {"AUNTIE", "BBSDEV",  "DOOR32", "EIS",    "FORCE",    "GAP", "GENESIS", "MGW",
                                       "OO",     "OPENDOOR", "PCB12", "PCB14",  "PHOENIX",  "RA",  "RBBS16",  "RYBBS",
                                       "SPITFIRE", "SRE",    "TRIBBS", "WC",    "WC2",      "WWIV"};
  for (const Kind& k : kinds) {
    SetUp();
    ASSERT_EQ(run_.run(std::string(k.door_type) + " C:\\PCB D:\\IN"), 0);
    put_in("ZR.DAT", *run_.files.contents("C:\\PCB\\ZR.DAT"));
    for (std::string_view keyword : keywords) {
      SCOPED_TRACE(std::string(k.input) + " -> " + std::string(keyword));
      test::MemoryRun straight;
      straight.load_sample();
      straight.files.add_folder("D:\\OUT");
      const int straight_code = straight.run(std::string(keyword) + " C:\\PCB D:\\OUT");
      run_.files = [&] {
        test::MemoryFiles f = run_.files;
        for (const auto& [key, bytes] : straight.files.files()) {
          if (straight.files.folder_of(key) == "D:\\OUT") f.remove(key);
        }
        return f;
      }();
      EXPECT_EQ(run_.run(std::string(keyword) + " D:\\IN D:\\OUT -F" + k.input), straight_code) << run_.screen;
      const bool same = std::find(k.same.begin(), k.same.end(), keyword) != k.same.end();
      for (const auto& [key, bytes] : straight.files.files()) {
        if (straight.files.folder_of(key) != "D:\\OUT") continue;
        EXPECT_TRUE(run_.files.is_file(key)) << key;
        if (same) {
          EXPECT_EQ(run_.files.contents(key), bytes) << key;
        }
      }
    }
  }
}

// A telnet caller: no notice on a serial line, and the socket carried into
// the DOOR32.SYS the door reads; -N wins over the file's node, -T lowers.
TEST_F(DropFileRun, SocketCallerKeepsHisSocketAndGetsNoSerialNotice) {
  put_in("DOOR32.SYS", "2\r\n5\r\n38400\r\nBoard\r\n42\r\nJohn Smith\r\nJohnny\r\n20\r\n45\r\n1\r\n2\r\n");
  ASSERT_EQ(run_.run("DOOR32 D:\\IN D:\\OUT -Fdoor32.sys -N4 -T30"), 0) << run_.screen;
  EXPECT_TRUE(run_.serial.calls.empty());
  const auto out = lines("D:\\OUT\\door32.sys");
  ASSERT_EQ(out.size(), 11u);
  EXPECT_EQ(out[0], "2");      // 1 comm type: telnet
  EXPECT_EQ(out[1], "5");      // 2 the socket
  EXPECT_EQ(out[2], "38400");  // 3 rate
  EXPECT_EQ(out[6], "Johnny");  // 7 alias
  EXPECT_EQ(out[8], "30");     // 9 minutes left, forced lower
  EXPECT_EQ(out[10], "4");     // 11 node from -N
}

// DOOR.SYS line 1 of a caller on standard I/O or a socket: COM0:STDIO and
// COM0:SOCKETn for a native door (QVXNATIVE=Y, compared like QVXCASE); the
// port, as before, for a DOS door under an emulator, which opens COMn. A
// serial or local caller's line is the same either way.
TEST_F(DropFileRun, NativeDoorFindsItsCallerOnDoorSysLineOne) {
  const std::string rest = "\r\n38400\r\nB\r\n3\r\nJ\r\nJ\r\n30\r\n55\r\n1\r\n1\r\n";
  const struct {
    const char* door32;  // lines 1 and 2
    const char* native;  // nullptr: unset
    const char* line1;
  } cases[] = {
      {"2\r\n-1", nullptr, "COM1:"},  // no ZR.DAT: the default port
      {"2\r\n-1", "Y", "COM0:STDIO"},
      {"2\r\n5", " y ", "COM0:SOCKET5"},
      {"2\r\n5", nullptr, "COM1:"},
      {"2\r\n-1", "yes", "COM1:"},
      {"2\r\n-1", "N", "COM1:"},
      {"1\r\n2", "Y", "COM2:"},
      {"0\r\n0", "Y", "COM0:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.door32) + ", QVXNATIVE " + (c.native != nullptr ? c.native : "unset"));
    if (c.native != nullptr) {
      run_.env.set("QVXNATIVE", c.native);
    } else {
      run_.env.unset("QVXNATIVE");
    }
    put_in("DOOR32.SYS", c.door32 + rest);
    ASSERT_EQ(run_.run("FORCE D:\\IN D:\\OUT -FDOOR32.SYS"), 0) << run_.screen;
    EXPECT_EQ(lines("D:\\OUT\\DOOR.SYS")[0], c.line1);
  }
}

// BBSDEV.DRP into the classic formats: the name in code page 437, the
// minutes to the logoff, the access level as security, the node.
TEST_F(DropFileRun, BbsdevDrpToDoorSysAndDorinfo) {
  struct Case {
    const char* node;
    const char* dorinfo;
  } cases[] = {{"1", "DORINFO1.DEF"}, {"7", "DORINFO7.DEF"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.node);
    SetUp();
    // the run's clock reads 12/22/26 20:17:05: the logoff is 45 minutes on
    put_in("BBSDEV.DRP", "1.0\r\nstdio\r\n\r\nRen\u00E9 M\u00DCller\r\n12\r\n80\r\n24\r\nY\r\nN\r\n\r\n"
                         "2026-12-22T21:02:05Z\r\nIBM437\r\nen-US\r\nB 1\r\nBoard\r\nOp\r\n50\r\n" +
                             std::string(k.node) + "\r\nY\r\n");
    ASSERT_EQ(run_.run("FORCE D:\\IN D:\\OUT -FBBSDEV.DRP"), 0) << run_.screen;
    const auto door = lines("D:\\OUT\\DOOR.SYS");
    ASSERT_EQ(door.size(), 52u);
    EXPECT_EQ(door[3], k.node);                // 4 node
    EXPECT_EQ(door[9], "Ren\x82 M\x9aller");  // 10 caller name
    EXPECT_EQ(door[14], "50");                 // 15 security level
    EXPECT_EQ(door[17], "2700");               // 18 seconds left
    EXPECT_EQ(door[18], "45");                 // 19 minutes left
    EXPECT_EQ(door[19], "GR");                 // 20 graphics
    EXPECT_EQ(door[25], "12");                 // 26 record number

    ASSERT_EQ(run_.run("QUICKBBS D:\\IN D:\\OUT -FBBSDEV.DRP"), 0) << run_.screen;
    const auto dorinfo = lines(std::string("D:\\OUT\\") + k.dorinfo);
    ASSERT_EQ(dorinfo.size(), 12u);
    EXPECT_EQ(dorinfo[0], "Board");            // 1 board name
    EXPECT_EQ(dorinfo[1], "Op");               // 2 sysop's first name
    EXPECT_EQ(dorinfo[6], "Ren\x82");          // 7 first name
    EXPECT_EQ(dorinfo[7], "M\x9aller");        // 8 last name
    EXPECT_EQ(dorinfo[9], "1");                // 10 graphics
    EXPECT_EQ(dorinfo[10], "50");              // 11 security level
    EXPECT_EQ(dorinfo[11], "45");              // 12 minutes left
  }
}

// The connection as a drop file names it reaches BBSDEV.DRP and DOOR32.SYS:
// a socket with its descriptor, the standard streams, a local call. Only a
// serial caller gets the notice on his line.
TEST_F(DropFileRun, CommTypeCarriedIntoBbsdevDrpAndDoor32Sys) {
  const std::string bbsdev_rest =
      "JOHN Q PUBLIC\r\n3\r\n80\r\n24\r\nY\r\nN\r\n\r\n2026-12-22T21:12:05Z\r\nIBM437\r\nen-US\r\nB\r\nBBS\r\n"
      "SYSOP\r\n30\r\n1\r\nY\r\n";
  // DOOR.SYS after line 1
  const std::string door_rest = "\r\n38400\r\nN\r\n1\r\n38400\r\nY\r\nN\r\nN\r\nN\r\nJ\r\nX\r\n\r\n\r\n\r\n30\r\n1\r\n"
                                "01/01/26\r\n3300\r\n55\r\nGR\r\n";
  struct Case {
    const char* input;
    std::string bytes;
    std::vector<std::string> bbsdev;  // lines 2 and 3
    std::vector<std::string> door32;  // lines 1 and 2
    bool notice;
  } cases[] = {
      {"DOOR32.SYS", "2\r\n5\r\n38400\r\nB\r\n3\r\nJ\r\nJ\r\n30\r\n55\r\n1\r\n1\r\n", {"socket", "5"}, {"2", "5"}, false},
      {"DOOR32.SYS", "0\r\n0\r\n0\r\nB\r\n3\r\nJ\r\nJ\r\n30\r\n55\r\n1\r\n1\r\n", {"local", ""}, {"0", "0"}, false},
      // a serial caller: the batch file gives the door the line
      {"DOOR32.SYS", "1\r\n2\r\n2400\r\nB\r\n3\r\nJ\r\nJ\r\n30\r\n55\r\n1\r\n1\r\n", {"stdio", ""}, {"1", "2"}, true},
      {"BBSDEV.DRP", "1.0\r\nsocket\r\n0\r\n" + bbsdev_rest, {"socket", "0"}, {"2", "0"}, false},
      // standard I/O: DOOR32.SYS type 2 with no handle (-1)
      {"BBSDEV.DRP", "1.0\r\nstdio\r\n\r\n" + bbsdev_rest, {"stdio", ""}, {"2", "-1"}, false},
      {"DOOR32.SYS", "2\r\n-1\r\n38400\r\nB\r\n3\r\nJ\r\nJ\r\n30\r\n55\r\n1\r\n1\r\n", {"stdio", ""}, {"2", "-1"},
       false},
      {"DOOR.SYS", "COM0:STDIO" + door_rest, {"stdio", ""}, {"2", "-1"}, false},
      {"DOOR.SYS", "COM0:SOCKET21" + door_rest, {"socket", "21"}, {"2", "21"}, false},
      {"DOOR.SYS", "COM0:" + door_rest, {"local", ""}, {"0", "0"}, false},
      {"BBSDEV.DRP", "1.0\r\nlocal\r\n\r\n" + bbsdev_rest, {"local", ""}, {"0", "0"}, false},
      {"BBSDEV.DRP", "1.0\r\nserial\r\nCOM3\r\n" + bbsdev_rest, {"stdio", ""}, {"1", "3"}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.input) + ": " + k.bytes.substr(0, k.bytes.find('\r', 4)));
    SetUp();
    run_.serial.calls.clear();
    put_in(k.input, k.bytes);
    ASSERT_EQ(run_.run(std::string("BBSDEV D:\\IN D:\\OUT -F") + k.input), 0) << run_.screen;
    const auto bbsdev = lines("D:\\OUT\\BBSDEV.DRP");
    ASSERT_EQ(bbsdev.size(), 19u);
    EXPECT_EQ((std::vector<std::string>{bbsdev[1], bbsdev[2]}), k.bbsdev);
    // a file the door takes, whichever connection it names
    EXPECT_EQ(test::bbsdev::faults(*run_.files.contents("D:\\OUT\\BBSDEV.DRP"), unix_seconds(test::kRunMoment)),
              std::vector<std::string>{});
    EXPECT_EQ(!run_.serial.calls.empty(), k.notice);
    ASSERT_EQ(run_.run(std::string("DOOR32 D:\\IN D:\\OUT -F") + k.input), 0) << run_.screen;
    const auto door32 = lines("D:\\OUT\\door32.sys");
    ASSERT_EQ(door32.size(), 11u);
    EXPECT_EQ((std::vector<std::string>{door32[0], door32[1]}), k.door32);
  }
}

// No logoff: the time is not limited, 32767 minutes, until -T lowers it.
TEST_F(DropFileRun, BbsdevDrpWithoutLogoff) {
  put_in("BBSDEV.DRP", "1.0\r\nstdio\r\n\r\nJ\r\n3\r\n80\r\n24\r\nY\r\nN\r\n\r\n\r\nIBM437\r\nen-US\r\nB\r\n"
                       "BBS\r\nSYSOP\r\n30\r\n1\r\nY\r\n");
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {"1966020", "32767"}},  // DOOR.SYS lines 18 and 19: seconds in 32 bits, minutes
      {" -T30", {"1800", "30"}},
  };
  for (const auto& [option, expected] : cases) {
    SCOPED_TRACE(option);
    ASSERT_EQ(run_.run(std::string("FORCE D:\\IN D:\\OUT -FBBSDEV.DRP") + option), 0) << run_.screen;
    const auto door = lines("D:\\OUT\\DOOR.SYS");
    ASSERT_EQ(door.size(), 52u);
    EXPECT_EQ((std::vector<std::string>{door[17], door[18]}), expected);
  }
}

// A BBSDEV.DRP a door must not be started on fails the run in its section.
TEST_F(DropFileRun, BbsdevDrpFailures) {
  const std::string rest =
      "\r\nstdio\r\n\r\nJ\r\n3\r\n80\r\n24\r\nY\r\nN\r\n\r\n%\r\nIBM437\r\nen-US\r\nB\r\nBBS\r\nSYSOP\r\n30\r\n1\r\nY\r\n";
  const auto file = [&](const char* version, const char* logoff) {
    std::string f = version + rest;
    return f.replace(f.find('%'), 1, logoff);
  };
  struct Case {
    std::string bytes;
    const char* message;
  } cases[] = {
      {file("2.0", "2026-12-22T21:12:05Z"), "Unsupported BBSDEV.DRP Version"},
      {file("1.0", "2026-12-22T20:00:00Z"), "Caller's Logoff Time Has Passed"},
      {file("1.0", "12/22/26 21:12"), "ERROR #  5 in sub BBSDEV.DRP ."},
      // a socket caller whose descriptor is missing
      {file("1.0", "2026-12-22T21:12:05Z").replace(5, 5, "socket"), "ERROR #  5 in sub BBSDEV.DRP ."},
      {file("1.0", "").substr(0, 40), "ERROR #  62 in sub BBSDEV.DRP ."},
      {"", "Cannot Locate BBSDEV.DRP file!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    run_ = test::MemoryRun();
    SetUp();
    if (!c.bytes.empty()) put_in("BBSDEV.DRP", c.bytes);
    EXPECT_EQ(run_.run("FORCE D:\\IN D:\\OUT -FBBSDEV.DRP"), 1);
    EXPECT_NE(run_.screen.find(c.message), std::string::npos) << run_.screen;
    EXPECT_FALSE(run_.files.is_file("D:\\OUT\\DOOR.SYS"));
  }
}

// A serial caller read from a drop file still gets the notice.
// A port of more than one digit is none the caller record holds (its port
// digit is one character): the notice does not go to the line of its last
// digit (COM12 is not COM2), but to the port of ZR.DAT, here none: COM1.
TEST_F(DropFileRun, SerialCallerGetsTheNotice) {
  const std::pair<const char*, int> ports[] = {{"COM2", 2}, {"COM12", 1}};
  for (const auto& [port, opened] : ports) {
    SCOPED_TRACE(port);
    put_in("DORINFO1.DEF", "B\r\nS\r\nO\r\n" + std::string(port) +
                               "\r\n2400 BAUD,N,8,1\r\n0\r\nJOHN\r\nQ PUBLIC\r\nX\r\n1\r\n30\r\n45\r\n");
    run_.serial.calls.clear();
    ASSERT_EQ(run_.run("FORCE D:\\IN D:\\OUT -FDORINFOX.DEF"), 0) << run_.screen;
    ASSERT_FALSE(run_.serial.calls.empty());
    EXPECT_EQ(run_.serial.calls.front().port, opened);
    EXPECT_EQ(lines("D:\\OUT\\DOOR.SYS")[0], "COM" + std::to_string(opened) + ":");
  }
}

// DORINFO<node>.DEF first, DORINFO1.DEF when it is missing; the screen
// names the file read, after ZR.DAT when the input path holds one. With
// neither, the failure names both.
TEST_F(DropFileRun, DorinfoOfTheNodeElseNodeOne) {
  ASSERT_EQ(run_.run("WWIV D:\\IN D:\\OUT -FDORINFOX.DEF -N3"), 1);
  EXPECT_NE(run_.screen.find("Cannot Locate DORINFO1.DEF file!"), std::string::npos) << run_.screen;
  EXPECT_NE(run_.errors.front().find("cannot open D:\\IN\\DORINFO1.DEF, nor D:\\IN\\DORINFO3.DEF before it: no such "
                                     "file"),
            std::string::npos)
      << run_.errors.front();
  // the file of the node, as the board names it
  EXPECT_NE(run_.errors.front().find("(the board leaves its DORINFO3.DEF there while a caller is online)"),
            std::string::npos)
      << run_.errors.front();

  const std::string one = "ONE\r\nS\r\nO\r\nCOM0\r\n0 BAUD,N,8,1\r\n0\r\nA\r\nB\r\nX\r\n0\r\n10\r\n20\r\n";
  std::string three = one;
  three.replace(0, 3, "THREE");
  put_in("DORINFO1.DEF", one);
  ASSERT_EQ(run_.run("WWIV D:\\IN D:\\OUT -FDORINFOX.DEF -N3"), 0) << run_.screen;
  EXPECT_EQ(lines("D:\\OUT\\CHAIN.TXT")[21], "ONE");
  EXPECT_NE(run_.screen.find("DORINFO1.DEF\n"), std::string::npos) << run_.screen;
  EXPECT_EQ(run_.screen.find("ZR.DAT, "), std::string::npos) << run_.screen;

  put_in("DORINFO3.DEF", three);
  put_in("ZR.DAT", *run_.files.contents("C:\\PCB\\ZR.DAT"));
  ASSERT_EQ(run_.run("WWIV D:\\IN D:\\OUT -FDORINFOX.DEF -N3"), 0) << run_.screen;
  EXPECT_EQ(lines("D:\\OUT\\CHAIN.TXT")[21], "THE SAMPLE BOARD");  // ZR.DAT wins over the file
  EXPECT_NE(run_.screen.find("ZR.DAT, DORINFO3.DEF\n"), std::string::npos) << run_.screen;
}

// Without ZR.DAT the values the file does not carry take the defaults.
TEST_F(DropFileRun, DefaultsWithoutZrDat) {
  put_in("DOOR32.SYS", "1\r\n2\r\n2400\r\nB\r\n3\r\nJOHN Q PUBLIC\r\nJOHN Q PUBLIC\r\n30\r\n45\r\n1\r\n1\r\n");
  ASSERT_EQ(run_.run("QUICKBBS D:\\IN D:\\OUT -FDOOR32.SYS"), 0) << run_.screen;
  const auto out = lines("D:\\OUT\\DORINFO1.DEF");
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(out[0], "BBS");    // 1 board name
  EXPECT_EQ(out[1], "SYSOP");  // 2 sysop first name
  EXPECT_EQ(out[2], "");       // 3 sysop last name
  EXPECT_EQ(out[3], "COM2");   // 4 the port from the handle
  EXPECT_EQ(out[8], "ANYWHERE, ZZ");  // 9 city: the caller record's default
}

// A DOOR32.SYS level of -5 into EXITINFO.BBS: User.SecLvl (a 16-bit word
// at 373) is 0, not 65531.
TEST_F(DropFileRun, NegativeSecurityLevelGrantsNothing) {
  put_in("DOOR32.SYS", "1\r\n2\r\n2400\r\nB\r\n3\r\nJOHN Q PUBLIC\r\nJ\r\n-5\r\n45\r\n1\r\n1\r\n");
  ASSERT_EQ(run_.run("RA D:\\IN D:\\OUT -FDOOR32.SYS"), 0) << run_.screen;
  const auto exitinfo = run_.files.contents("D:\\OUT\\EXITINFO.BBS");
  ASSERT_TRUE(exitinfo.has_value());
  EXPECT_EQ(exitinfo->substr(373, 2), std::string(2, '\0'));
}

TEST_F(DropFileRun, Failures) {
  const std::string six_lines = "1\r\n2\r\n2400\r\nB\r\n3\r\nJOHN Q PUBLIC\r\n";
  const std::string rest = "\r\n38400\r\nB\r\n3\r\nJOHN Q PUBLIC\r\nJ\r\n30\r\n45\r\n1\r\n1\r\n";
  struct Case {
    const char* tail;
    const char* message;
    std::string door32;
    const char* file = "DOOR32.SYS";  // the file the bytes go into
  } cases[] = {
      {"FORCE D:\\IN D:\\OUT -FPCBOARD.DAT", "Unrecognized Input Format", six_lines},
      {"FORCE D:\\IN D:\\OUT -FCHAIN.TXT", "Cannot Locate CHAIN.TXT file!", six_lines},
      // the file looked for: DORINFO1.DEF, after DORINFO3.DEF with -N3
      {"FORCE D:\\IN D:\\OUT -FDORINFOx.DEF", "Cannot Locate DORINFO1.DEF file!", six_lines},
      {"FORCE D:\\IN D:\\OUT -FDORINFOx.DEF -N3", "Cannot Locate DORINFO1.DEF file!", six_lines},
      {"FORCE D:\\IN D:\\OUT -FDOOR32.SYS", "ERROR #  62 in sub DOOR32.SYS .", six_lines},  // six lines of eleven
      // a connection it cannot tell is no serial caller on the port of line 2
      {"FORCE D:\\IN D:\\OUT -FDOOR32.SYS", "ERROR #  5 in sub DOOR32.SYS .", "9\r\n5" + rest},
      {"FORCE D:\\IN D:\\OUT -FDOOR32.SYS", "ERROR #  5 in sub DOOR32.SYS .", "\r\n5" + rest},
      // a telnet caller whose handle is no number: no socket, and no word for standard I/O
      {"FORCE D:\\IN D:\\OUT -FDOOR32.SYS", "ERROR #  5 in sub DOOR32.SYS .", "2\r\nfive" + rest},
      // a socket caller without a descriptor the door could inherit
      {"FORCE D:\\IN D:\\OUT -FDOOR.SYS", "ERROR #  5 in sub DOOR.SYS .",
       "COM0:SOCKET\r\n38400\r\nN\r\n1\r\n38400\r\nY\r\nN\r\nN\r\nN\r\nJ\r\nX\r\n\r\n\r\n\r\n10\r\n1\r\n"
       "01/01/26\r\n600\r\n10\r\nGR\r\n",
       "DOOR.SYS"},
      // a node no door's file name can carry ("DORINFO-5.DEF")
      {"QUICKBBS D:\\IN D:\\OUT -FDOOR32.SYS", "Invalid Node Number",
       "1\r\n2\r\n2400\r\nB\r\n3\r\nJOHN Q PUBLIC\r\nJ\r\n30\r\n45\r\n1\r\n-5\r\n"},
      {"QUICKBBS D:\\IN D:\\OUT -FDOOR32.SYS", "Invalid Node Number",
       "1\r\n2\r\n2400\r\nB\r\n3\r\nJOHN Q PUBLIC\r\nJ\r\n30\r\n45\r\n1\r\n1234\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail + (" " + c.door32.substr(0, 4)));
    put_in(c.file, c.door32);
    run_.serial.calls.clear();
    run_.files.remove("D:\\ERRORS.QVX");
    EXPECT_EQ(run_.run(c.tail), 1);
    EXPECT_NE(run_.screen.find(c.message), std::string::npos) << run_.screen;
    const auto log = run_.files.contents("D:\\ERRORS.QVX");
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find(c.message), std::string::npos) << *log;
    EXPECT_FALSE(run_.files.is_file("D:\\OUT\\DOOR.SYS"));
    EXPECT_FALSE(run_.files.is_file("D:\\OUT\\DORINFO1.DEF"));
    EXPECT_TRUE(run_.serial.calls.empty());
  }
}

// What DOOR.SYS gives where the host's USERS record keeps constants (the
// expert flag, the protocol, the last scan, the expiry date, the comment)
// reaches the USERS records written for PCBoard doors.
TEST_F(DropFileRun, DoorSysValuesReachTheUsersRecords) {
  ASSERT_EQ(run_.run("FORCE C:\\PCB D:\\IN"), 0) << run_.screen;
  std::vector<std::string> door = lines("D:\\IN\\DOOR.SYS");
  ASSERT_EQ(door.size(), 52u);
  door[21] = "Y";            // 22 expert mode
  door[24] = "06/30/27";     // 25 expiry date
  door[26] = "G";            // 27 protocol
  door[42] = "12/01/26";     // 43 last new-files scan
  door[49] = "Likes chess";  // 50 comment
  TextLines file;
  for (const std::string& line : door) file.add(line);
  put_in("DOOR.SYS", file.bytes());
  struct Case {
    const char* door_type;
    std::size_t length;
    zr::Field expert, protocol, scan, expiry, comment;
    const char* scan_date;
    const char* expiry_date;
  } cases[] = {
      {"PCB14", users14::kLength, users14::expert_mode, users14::protocol, users14::last_dir_scan,
       users14::expiry_date, users14::comment1, "261201", "270630"},    // YYMMDD
      {"PCB12", users12::kLength, users12::expert_mode, users12::protocol, users12::last_dir_scan,
       users12::expiry_date, users12::comment1, "260112", "273006"},    // YYDDMM
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.door_type);
    ASSERT_EQ(run_.run(std::string(c.door_type) + " D:\\IN D:\\OUT -FDOOR.SYS"), 0) << run_.screen;
    const auto users = run_.files.contents("D:\\OUT\\USERS");
    ASSERT_TRUE(users.has_value());
    const Record r(users->substr(2 * c.length, c.length));  // record 3
    EXPECT_EQ(r.raw(c.expert), "Y");
    EXPECT_EQ(r.raw(c.protocol), "G");
    EXPECT_EQ(r.raw(c.scan), c.scan_date);
    EXPECT_EQ(r.raw(c.expiry), c.expiry_date);
    EXPECT_EQ(r.raw(c.comment), "Likes chess" + std::string(19, ' '));
  }
}

// An EXITINFO.BBS of another length is another layout: the run fails naming
// both lengths, and writes nothing.
TEST_F(DropFileRun, ExitinfoOfAnotherLengthFails) {
  const std::pair<std::size_t, const char*> sizes[] = {{2363, "ERROR #  5 in sub EXITINFO.BBS ."},
                                                       {452, "ERROR #  62 in sub EXITINFO.BBS ."}};
  for (const auto& [size, message] : sizes) {
    SCOPED_TRACE(size);
    put_in("EXITINFO.BBS", std::string(size, '\0'));
    EXPECT_EQ(run_.run("FORCE D:\\IN D:\\OUT -FEXITINFO.BBS"), 1);
    EXPECT_NE(run_.screen.find(message), std::string::npos) << run_.screen;
    ASSERT_FALSE(run_.errors.empty());
    EXPECT_NE(run_.errors[0].find("EXITINFO.BBS is " + std::to_string(size) + " bytes; zr reads the 903-byte layout"),
              std::string::npos)
        << run_.errors[0];
    EXPECT_FALSE(run_.files.is_file("D:\\OUT\\DOOR.SYS"));
  }
}

// The drop file read is a host file: no output lands on it, and no host
// file goes into its folder.
TEST_F(DropFileRun, TheDropFileReadIsNeverWritten) {
  const std::string door32 = "1\r\n2\r\n2400\r\nB\r\n3\r\nJOHN Q PUBLIC\r\nJ\r\n30\r\n45\r\n1\r\n1\r\n";
  put_in("DOOR32.SYS", door32);
  for (const char* tail : {"DOOR32 D:\\IN D:\\IN -FDOOR32.SYS", "PCB14 D:\\IN D:\\IN -FDOOR32.SYS"}) {
    SCOPED_TRACE(tail);
    EXPECT_EQ(run_.run(tail), 1);
    EXPECT_NE(run_.screen.find("Cannot Write Host Files Into The BBS System Path"), std::string::npos) << run_.screen;
    EXPECT_EQ(run_.files.contents("D:\\IN\\DOOR32.SYS"), door32);
    EXPECT_FALSE(run_.files.is_file("D:\\IN\\PCBOARD.SYS"));
  }
}

// -FPCBOARD.SYS is the host files, as with no -F.
TEST_F(DropFileRun, PcboardSysKindIsTheHostFiles) {
  ASSERT_EQ(run_.run("FORCE C:\\PCB D:\\OUT"), 0);
  const std::string plain = *run_.files.contents("D:\\OUT\\DOOR.SYS");
  run_.files.remove("D:\\OUT\\DOOR.SYS");
  ASSERT_EQ(run_.run("FORCE C:\\PCB D:\\OUT -Fpcboard.sys"), 0) << run_.screen;
  EXPECT_EQ(run_.files.contents("D:\\OUT\\DOOR.SYS"), plain);
}

}  // namespace
}  // namespace zr
