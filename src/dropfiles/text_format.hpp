#pragma once
// A text drop file described once, as a table of rows {line, label, codec}.
// The writer walks the rows and formats each line from the caller record;
// the reader walks the same rows and parses each line back into a caller
// record; an explainer walks them to show each line with its label, its
// value and what is wrong with it. A codec says what its line holds (its
// form) and what reading does with it: a line our writer fills with a
// constant is checked, a lossy line ("SYSOP" for the sysop's name, "KB" for
// a local rate) gives what it can.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "caller/ranges.hpp"
#include "writer/writer.hpp"
#include "textio/remarks.hpp"
#include "textio/text.hpp"

namespace zr {

// The form of a line's value: what an explainer shows as expected, and what
// a reader accepts (blanks around any form but text are allowed).
enum class LineForm {
  text,    // anything, taken whole
  number,  // a whole number
  printed,  // a whole number as BASIC prints it: a sign position, the digits, a blank
  yes_no,  // "Y" or "N", in either case
  date,    // MM/DD/YY
  time,    // HH:MM
};

// "text", "number", "yes/no", "MM/DD/YY" or "HH:MM".
std::string_view form_name(LineForm form);

// What reading does with a line.
enum class OnRead {
  take,     // the line gives its field back
  partial,  // a lossy line: what it can give is taken
  check,    // a constant of our writer: held to its form, compared with it, nothing taken
  ignore,   // the caller record keeps nothing of it
};

// What a reader fills: the caller record, the board's values the file
// gives, and what a line said that the record holds only once the whole
// file is read.
struct ReadState {
  explicit ReadState(CallerRecord& c) : caller(c), config(c.config) {}
  // A run with a ZR.DAT keeps the sysop's own board values: the file's go
  // into `board`, which the caller record does not hold.
  ReadState(CallerRecord& c, ZrConfig& board) : caller(c), config(board) {}

  CallerRecord& caller;
  ZrConfig& config;             // the board's name and its sysop, as the file gives them
  bool name_is_sysops = false;  // the name line read "SYSOP": the sysop's own name stands for it
  bool local_call = false;      // a line said the call is local, whatever the rate
  DateTime now{};               // the run's clock, for a file that gives the logoff as a moment
};

using FormatLine = std::string (*)(const WriterInput& in);
// The value a drop file read in gave for a line, or none.
using GivenLine = std::optional<std::string> (*)(const WriterInput& in);
// Puts the value of a line into the state; false when the value is not of
// the line's form, and then nothing is taken.
using ParseLine = bool (*)(std::string_view value, ReadState& state);

struct LineCodec {
  LineForm form = LineForm::text;
  OnRead on_read = OnRead::ignore;
  FormatLine format = nullptr;  // none: the line is `fixed`
  ParseLine parse = nullptr;    // take and partial only
  std::string_view fixed = {};
  GivenLine given = nullptr;    // when it gives a value, the line is that value
};

struct TextRow {
  int line;  // counted from 1; the rows of a format are in line order
  std::string_view label;
  LineCodec codec;
};

struct TextFormat {
  std::span<const TextRow> rows;
  std::size_t required_lines;  // a file with fewer lines cannot be read
  // Shorter files boards write on purpose, each a form of its own whose
  // later lines take their defaults; a count between them is lines lost.
  std::span<const std::size_t> short_forms = {};
  // The lines boards write after the last row, by label: zr writes and
  // reads none of them.
  std::span<const std::string_view> later_lines = {};
};

// One line as the writer fills it: the value a drop file gave, else the
// caller's value, else the constant.
std::string line_of(const LineCodec& codec, const WriterInput& in);

// The file's bytes: every row formatted, each line ended by CR LF.
std::string write_text(const TextFormat& format, const WriterInput& in);

// One row as a file gave it.
struct LineRead {
  const TextRow* row = nullptr;
  bool present = false;  // false: the file ends before this line
  std::string value;     // the line as the file holds it
  std::string finding;   // empty when the line is of its form
  bool differs = false;  // a constant of our writer, of its form, that the file fills otherwise
};

struct TextRead {
  std::size_t lines = 0;       // lines in the file (after the last row too)
  std::vector<LineRead> rows;  // one per row of the format, in order
};

// A row's label; a constant line the format gives no name is called
// "(a constant)", any other "(no label)".
std::string row_label(const TextRow& row);

// Whether row `k` is in the file and of its form.
bool sound_row(const TextRead& read, std::size_t k);

// A socket's descriptor of 1 or 2 on a line is the door's standard output
// or error, not a socket a door can inherit: a finding.
void socket_descriptor_remark(const LineRead& line, long long descriptor, Remarks& remarks);

// Every row parsed from a file's bytes (lines end at CR LF, LF or CR; a
// Ctrl-Z ends the file). A line that is not of its form, and a line the file
// does not have, leave the caller record as it was.
TextRead read_text(const TextFormat& format, std::string_view bytes, ReadState& state);

// Raises Failure(err::past_end) when the file has fewer lines than the
// format cannot do without.
void require_lines(const TextFormat& format, const TextRead& read);

// Whether a value (as form_value gives it) is of the form: any text; a
// whole number; "Y" or "N"; MM/DD/YY; HH:MM.
bool of_form(LineForm form, std::string_view value);

// The value of a line as its form is read: blanks around it dropped, except
// for text.
std::string_view form_value(LineForm form, std::string_view line);

// --- Parsing the forms -------------------------------------------------------

// A whole number that `range` holds.
bool parse_whole_in(std::string_view value, Range range, long long& out);

// --- The caller values several formats share -----------------------------------

// The caller's name: `full_name` without trailing blanks, `first_name` up to
// its first blank, `last_name` after it.
void set_caller_name(CallerRecord& caller, std::string_view name);
// The name from first and last name, as DORINFOx.DEF and OPENDOOR.SYS carry it.
void set_caller_name(CallerRecord& caller, std::string_view first, std::string_view last);
// The sysop's name: `sysop_name` as carried, first and last name split at
// its first blank; a name that is not blank names the sysop (`sysop_named`).
void set_sysop_name(ZrConfig& config, std::string_view name);
// A connect rate as drop files carry it: a number; "0", "KB" or "LOCAL" for
// a local caller (who then reads as the host files give one: rate "0").
bool parse_rate(std::string_view value, CallerRecord& caller);
// A port name "COMn" (a trailing ":" and blanks around it allowed) into `comm_port`. The port is
// one digit, 0 to 9, as the caller record's port digit holds it: COM12 would
// be taken for COM2.
bool parse_port_name(std::string_view value, CallerRecord& caller);
// A port name as a line of the port reads it: COM0 (with or without ":",
// any case) is a local call whatever the rate line says.
bool read_port_line(std::string_view value, ReadState& state);
// What a port line's reader returns once the port is parsed (`parsed`): a
// port COM0, in whichever form the line names it, makes the call local.
bool port_read(bool parsed, ReadState& state);
// Expert mode as a yes/no line gives it: the menu level "EXPERT" or "NOVICE".
bool read_expert_mode(std::string_view value, ReadState& state);
// A port number 0 to 9 into `comm_port` as "COMn".
bool parse_port_number(std::string_view value, CallerRecord& caller);
// A graphics flag: "0" none, a digit 1 to `highest` some kind of graphics.
bool parse_graphics_digit(std::string_view value, char highest, CallerRecord& caller);
// Whole minutes of a number of seconds, rounded down (a caller is never
// given more time than the board gave), held to 16 bits; the readers take
// only seconds within kSecondsOf16BitMinutes.
std::int16_t minutes_of_seconds(long long seconds);
// Seconds as the caller record keeps them, held to 32 bits.
std::int32_t seconds_of(long long seconds);
// Graphics as a pair of words ("GR"/"NG", "COLOR"/"MONO", "TRUE"/"FALSE"),
// in any case, blanks around them aside.
bool parse_graphics_word(std::string_view value, std::string_view yes, std::string_view no, CallerRecord& caller);
// The rate of the board's port, beside the connect rate; 0 says none.
bool parse_port_rate(std::string_view value, ReadState& state);
// A RIP flag: "Y" is the RIP emulation; "N" says nothing of the emulation.
bool parse_rip(std::string_view value, ReadState& state);
// "Y" or "N" for RIP when a drop file gave the emulation; none otherwise.
std::optional<std::string> rip_given(const WriterInput& in);

// An alias, unless blank or the caller's own name (which is no alias).
void set_alias(CallerRecord& caller, std::string_view alias);

// A node line: the text as the file gives it goes into `node` (never the
// default node in its place), for the reader to refuse when it is no node
// of 1 to 3 digits ("1e3", "..\\..\\X", "1234"); false, and nothing
// taken, for a blank line, and false for what is no such node.
bool parse_node(std::string_view value, ReadState& state);

// --- Codecs ------------------------------------------------------------------

// A line our writer fills with a constant; read, it is only compared.
constexpr LineCodec fixed(std::string_view text, LineForm form = LineForm::text) {
  return {form, OnRead::check, nullptr, nullptr, text};
}
// A constant of our writer that another board's file fills with a value the
// caller record keeps.
constexpr LineCodec fixed_or(std::string_view text, LineForm form, ParseLine parse) {
  return {form, OnRead::partial, nullptr, parse, text};
}
// A constant of our writer where a drop file read in may have given the
// value: written as given, else the constant; read, the value is taken.
constexpr LineCodec given_or(std::string_view text, LineForm form, GivenLine given, ParseLine parse) {
  return {form, OnRead::take, nullptr, parse, text, given};
}
// A line written from the caller unless a drop file gave its value.
constexpr LineCodec given_else(LineForm form, GivenLine given, FormatLine format, ParseLine parse,
                               OnRead on_read = OnRead::take) {
  return {form, on_read, format, parse, {}, given};
}
// A line written from the caller and not read back.
constexpr LineCodec written(LineForm form, FormatLine format) { return {form, OnRead::ignore, format}; }
// A line written from the caller and read back: fully, or as far as it can.
constexpr LineCodec both(LineForm form, FormatLine format, ParseLine parse, OnRead on_read = OnRead::take) {
  return {form, on_read, format, parse};
}

// A text field, written as held and read whole.
template <std::string CallerRecord::*F>
constexpr LineCodec text_of() {
  return both(
      LineForm::text, [](const WriterInput& in) { return in.caller.*F; },
      [](std::string_view v, ReadState& s) {
        s.caller.*F = std::string(v);
        return true;
      });
}

// A text field of the configuration, written as held and read whole.
template <std::string ZrConfig::*F>
constexpr LineCodec config_text_of() {
  return both(
      LineForm::text, [](const WriterInput& in) { return in.caller.config.*F; },
      [](std::string_view v, ReadState& s) {
        s.config.*F = std::string(v);
        return true;
      });
}

// The node line, written as the node is held and read by parse_node.
constexpr LineCodec node_of() {
  return both(LineForm::number, [](const WriterInput& in) { return in.caller.node; }, parse_node);
}

// A text field that holds a number ("30"), read back as its number text.
template <std::string CallerRecord::*F>
constexpr LineCodec number_text_of() {
  return both(
      LineForm::number, [](const WriterInput& in) { return in.caller.*F; },
      [](std::string_view v, ReadState& s) {
        long long n = 0;
        if (!parse_whole(v, n)) return false;
        s.caller.*F = number_text(n);
        return true;
      });
}

// The security level, written as held; read back as its number text, a
// level below 0 as none.
constexpr LineCodec level_of() {
  return both(
      LineForm::number, [](const WriterInput& in) { return in.caller.security_level; },
      [](std::string_view v, ReadState& s) {
        long long n = 0;
        if (!parse_whole(v, n)) return false;
        s.caller.security_level = number_text(level_read(n));
        return true;
      });
}

// A number field, written as number text; read back only when its field
// holds the number (beyond it, the line is not of its form and the field
// keeps its value: never wrapped, never cut to the field's end).
template <auto F>
constexpr LineCodec number_of() {
  return both(
      LineForm::number, [](const WriterInput& in) { return number_text(in.caller.*F); },
      [](std::string_view v, ReadState& s) {
        using T = std::remove_reference_t<decltype(s.caller.*F)>;
        long long n = 0;
        if (!parse_whole_in(v, Range{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()}, n)) return false;
        s.caller.*F = static_cast<T>(n);
        return true;
      });
}

// A yes/no field ("Y" or "N").
template <YesNo CallerRecord::*F>
constexpr LineCodec yes_no_of() {
  return both(
      LineForm::yes_no, [](const WriterInput& in) { return std::string(yes_no_text(in.caller.*F)); },
      [](std::string_view v, ReadState& s) { return parse_yes_no(v, s.caller.*F); });
}

// A date field (MM/DD/YY).
template <std::string CallerRecord::*F>
constexpr LineCodec date_of() {
  return both(
      LineForm::date, [](const WriterInput& in) { return in.caller.*F; },
      [](std::string_view v, ReadState& s) { return parse_date(v, s.caller.*F); });
}

// A time field (HH:MM).
template <std::string CallerRecord::*F>
constexpr LineCodec time_of() {
  return both(
      LineForm::time, [](const WriterInput& in) { return in.caller.*F; },
      [](std::string_view v, ReadState& s) { return parse_time(v, s.caller.*F); });
}

// A codec whose reading also marks its field as given by the file.
template <LineCodec (*Make)(), bool CallerRecord::Given::*Mark>
constexpr LineCodec marked() {
  LineCodec c = Make();
  c.parse = [](std::string_view v, ReadState& s) {
    if (!Make().parse(v, s)) return false;
    s.caller.given.*Mark = true;
    return true;
  };
  return c;
}

// --- Values a drop file may give -------------------------------------------------

// An optional text, date or time as the line holds it.
template <std::optional<std::string> CallerRecord::*F>
std::optional<std::string> given_text(const WriterInput& in) {
  return in.caller.*F;
}
// An optional number as number text.
template <auto F>
std::optional<std::string> given_number(const WriterInput& in) {
  const auto& v = in.caller.*F;
  if (!v) return std::nullopt;
  return number_text(*v);
}
// An optional yes/no as "Y" or "N".
template <std::optional<bool> CallerRecord::*F>
std::optional<std::string> given_yes_no(const WriterInput& in) {
  const std::optional<bool>& v = in.caller.*F;
  if (!v) return std::nullopt;
  return yes_no_line(*v);
}

// Readers of an optional field, one per form.
template <std::optional<std::string> CallerRecord::*F>
bool take_text(std::string_view v, ReadState& s) {
  s.caller.*F = std::string(v);
  return true;
}
// A date or a time, as `Parse` reads its form.
template <std::optional<std::string> CallerRecord::*F, bool (*Parse)(std::string_view, std::string&)>
bool take_parsed(std::string_view v, ReadState& s) {
  std::string out;
  if (!Parse(v, out)) return false;
  s.caller.*F = out;
  return true;
}
template <auto F>
bool take_number(std::string_view v, ReadState& s) {
  long long n = 0;
  if (!parse_whole(v, n)) return false;
  using T = typename std::remove_reference_t<decltype(s.caller.*F)>::value_type;
  s.caller.*F = n < std::numeric_limits<T>::min()   ? std::numeric_limits<T>::min()
                : n > std::numeric_limits<T>::max() ? std::numeric_limits<T>::max()
                                                    : static_cast<T>(n);
  return true;
}
template <std::optional<bool> CallerRecord::*F>
bool take_yes_no(std::string_view v, ReadState& s) {
  YesNo yn = YesNo::neither;
  if (!parse_yes_no(v, yn)) return false;
  s.caller.*F = yn == YesNo::yes;
  return true;
}

// A constant of our writer that a drop file may have given as text, a date,
// a time, a number or a yes/no.
template <std::optional<std::string> CallerRecord::*F>
constexpr LineCodec given_text_or(std::string_view text) {
  return given_or(text, LineForm::text, given_text<F>, take_text<F>);
}
template <std::optional<std::string> CallerRecord::*F>
constexpr LineCodec given_date_or(std::string_view text) {
  return given_or(text, LineForm::date, given_text<F>, take_parsed<F, parse_date>);
}
template <std::optional<std::string> CallerRecord::*F>
constexpr LineCodec given_time_or(std::string_view text) {
  return given_or(text, LineForm::time, given_text<F>, take_parsed<F, parse_time>);
}
template <auto F>
constexpr LineCodec given_number_or(std::string_view text) {
  return given_or(text, LineForm::number, given_number<F>, take_number<F>);
}
template <std::optional<bool> CallerRecord::*F>
constexpr LineCodec given_yes_no_or(std::string_view text) {
  return given_or(text, LineForm::yes_no, given_yes_no<F>, take_yes_no<F>);
}

}  // namespace zr
