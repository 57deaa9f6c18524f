/*
 * Turns a caller record into the lines of a text drop file and reads such lines back, both by
 * walking one table of rows. Writing asks each row's codec for its text through line_of. Reading
 * splits the bytes, trims each value as its form asks and hands it to the codec's parser, which
 * stores it through the shared ReadState. A bad line becomes a finding on its row and reading goes
 * on; a file that is too short fails only when require_lines is called on the result. The
 * remaining functions are the parsers and setters that the tables of the formats draw on.
 */
#include "dropfiles/text_format.hpp"

#include <algorithm>
#include <cassert>
#include <climits>

#include "textio/failure.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view form_name(LineForm form) {
  switch (form) {
    case LineForm::number: return "number";
    case LineForm::printed: return "printed number";
    case LineForm::yes_no: return "yes/no";
    case LineForm::date: return "MM/DD/YY";
    case LineForm::time: return "HH:MM";
    case LineForm::text: break;
  }
  return "text";
}

// The order is given value, formatted value, constant. A given value that is present but empty
// still wins and yields an empty line.
std::string line_of(const LineCodec& codec, const WriterInput& in) {
  if (codec.given != nullptr) {
    if (std::optional<std::string> v = codec.given(in)) return *v;
  }
  return codec.format != nullptr ? codec.format(in) : std::string(codec.fixed);
}

std::string write_text(const TextFormat& format, const WriterInput& in) {
  TextLines f;
  for (const TextRow& row : format.rows) {
    // Lines are placed purely by the order of adding, so a gap in the table would shift each later
    // line up by one.
    assert(row.line == static_cast<int>(&row - format.rows.data()) + 1);
    f.add(line_of(row.codec, in));
  }
  return f.bytes();
}

// Only a row that is checked on reading counts as a constant here; an unlabelled fixed_or row is
// taken in part and gets "(no label)".
std::string row_label(const TextRow& row) {
  if (!row.label.empty()) return std::string(row.label);
  return row.codec.on_read == OnRead::check ? "(a constant)" : "(no label)";
}

// A row the file is too short for still has an entry, hence the test of present. A row that merely
// differs from our constant is sound.
bool sound_row(const TextRead& read, std::size_t k) {
  return read.rows.size() > k && read.rows[k].present && read.rows[k].finding.empty();
}

void socket_descriptor_remark(const LineRead& r, long long descriptor, Remarks& remarks) {
  if (descriptor != 1 && descriptor != 2) return;
  remarks.push_back({true, "line " + std::to_string(r.row->line) + " (" + row_label(*r.row) + ") " + visible(r.value) +
                               ": a socket whose descriptor is the door's standard output or error (1 or 2), not a "
                               "socket a door can inherit"});
}

// The result is a view into the line passed in, which must outlive it.
std::string_view form_value(LineForm form, std::string_view line) {
  return form == LineForm::text ? line : trimmed(line);
}

TextRead read_text(const TextFormat& format, std::string_view bytes, ReadState& state) {
  // The lines the rows read; those after them only counted.
  TextRead read;
  // The last row's number bounds the split, which relies on the rows being in line order.
  const std::vector<std::string> lines =
      split_lines(bytes, format.rows.empty() ? 0 : static_cast<std::size_t>(format.rows.back().line), true, &read.lines);
  for (const TextRow& row : format.rows) {
    // The entry is added before the line is known to exist, so that index k in the result matches
    // row k of the format. The reference r holds only until the next entry is added.
    LineRead& r = read.rows.emplace_back();
    r.row = &row;
    const auto index = static_cast<std::size_t>(row.line - 1);
    if (index >= lines.size()) continue;
    r.present = true;
    r.value = lines[index];
    const LineCodec& codec = row.codec;
    const std::string_view value = form_value(codec.form, r.value);
    // A text line's reader knows more than its form (a moment, a version):
    // it is the value, not the form, that fails.
    const std::string not_its_form = codec.form == LineForm::text
                                         ? std::string("not a value this line can hold")
                                         : "not a " + std::string(form_name(codec.form)) + " value as this line holds";
    switch (codec.on_read) {
      case OnRead::check:
        // Another board fills the line as it likes; only its form counts.
        if (!of_form(codec.form, value)) {
          r.finding = not_its_form;
        } else if (value != form_value(codec.form, codec.fixed)) {
          r.differs = true;
        }
        break;
      case OnRead::take:
      case OnRead::partial:
        // A codec without a parser passes as read. The second test picks out given_or rows: with
        // the constant "1" and "7" in the file, the 7 is taken and the row also marked as
        // different. A fixed_or row has no given function and is not marked.
        if (codec.parse != nullptr && !codec.parse(value, state)) {
          r.finding = not_its_form;
        } else if (codec.format == nullptr && codec.given != nullptr &&
                   value != form_value(codec.form, codec.fixed)) {
          r.differs = true;  // a constant of ours that the file gives a value for
        }
        break;
      case OnRead::ignore:
        break;
    }
  }
  return read;
}

bool of_form(LineForm form, std::string_view value) {
  // The parsed results are thrown away; only whether parsing succeeds matters.
  long long n = 0;
  std::string out;
  YesNo flag = YesNo::neither;
  switch (form) {
    case LineForm::number:
    case LineForm::printed: return parse_whole(value, n);
    case LineForm::yes_no: return parse_yes_no(value, flag);
    case LineForm::date: return parse_date(value, out);
    case LineForm::time: return parse_time(value, out);
    case LineForm::text: break;
  }
  return true;
}

void require_lines(const TextFormat& format, const TextRead& read) {
  // Lines after the last row count too, and exactly the required number passes.
  if (read.lines < format.required_lines) throw Failure(err::past_end);
}

bool parse_whole_in(std::string_view v, Range range, long long& out) {
  long long n = 0;
  if (!parse_whole(v, n) || !range.holds(n)) return false;
  // The result is written only on success, so a refused value leaves the variable passed in
  // unchanged.
  out = n;
  return true;
}

bool parse_node(std::string_view v, ReadState& s) {
  const std::string node = trim_blanks(v);
  if (node.empty()) return false;
  // The text is stored before it is checked, so unlike a refused number, a bad node such as "1234"
  // replaces the old one even though the result is false.
  s.caller.node = node;
  return node_number(node).has_value();
}

void set_caller_name(CallerRecord& c, std::string_view name) {
  c.full_name = trim_right(name);
  const auto blank = c.full_name.find(' ');
  // Without a blank, find gives npos and substr takes the whole name. "FIRST MIDDLE LAST" splits
  // into "FIRST" and "MIDDLE LAST".
  c.first_name = c.full_name.substr(0, blank);
  c.last_name = blank == std::string::npos ? std::string() : c.full_name.substr(blank + 1);
}

void set_caller_name(CallerRecord& c, std::string_view first, std::string_view last) {
  const std::string last_name = trim_right(last);
  c.first_name = trim_right(first);
  c.last_name = last_name;
  // An empty last name adds no blank, so the full name does not end in one.
  c.full_name = last_name.empty() ? c.first_name : c.first_name + " " + last_name;
}

void set_sysop_name(ZrConfig& z, std::string_view name) {
  z.sysop_name = trim_right(name);
  const auto blank = z.sysop_name.find(' ');
  z.sysop_first_name = z.sysop_name.substr(0, blank);
  z.sysop_last_name = blank == std::string::npos ? std::string() : z.sysop_name.substr(blank + 1);
  // Set anew each time: a blank name also clears the mark left by an earlier one.
  z.sysop_named = z.sysop_name.find_first_not_of(' ') != std::string::npos;
}

bool parse_rate(std::string_view v, CallerRecord& c) {
  const std::string word = upper_ascii(v);
  long long n = 0;
  // Local spellings are settled before the range check, so zero need not lie within kConnectRate.
  if (word == "KB" || word == "LOCAL" || (parse_whole(v, n) && n == 0)) {
    c.baud_rate = "0";
    return true;
  }
  if (!parse_whole_in(v, kConnectRate, n)) return false;
  c.baud_rate = number_text(n);
  return true;
}

bool parse_port_name(std::string_view v, CallerRecord& c) {
  std::string name = upper_ascii(trimmed(v));
  if (!name.empty() && name.back() == ':') name.pop_back();
  // The length is tested first, which makes reading name[3] valid. "com2:" becomes "COM2", while
  // "COM12" is too long.
  if (name.size() != 4 || name.compare(0, 3, "COM") != 0 || !is_digit(name[3])) return false;
  c.comm_port = name;
  return true;
}

bool port_read(bool parsed, ReadState& s) {
  // A failed parse leaves the earlier port in place, so that port must not decide the call. The
  // flag is only ever raised here, not cleared.
  if (parsed && s.caller.comm_port == "COM0") s.local_call = true;
  return parsed;
}

bool read_port_line(std::string_view v, ReadState& s) { return port_read(parse_port_name(v, s.caller), s); }

bool read_expert_mode(std::string_view v, ReadState& s) {
  YesNo expert = YesNo::neither;
  if (!parse_yes_no(v, expert)) return false;
  s.caller.menu_level = expert == YesNo::yes ? "EXPERT" : "NOVICE";
  s.caller.given.menu_level = true;
  return true;
}

bool parse_port_number(std::string_view v, CallerRecord& c) {
  long long n = 0;
  if (!parse_whole_in(v, kPortDigit, n)) return false;
  c.comm_port = "COM" + number_text(n);
  return true;
}

bool parse_graphics_digit(std::string_view v, char highest, CallerRecord& c) {
  // The limit is a character, not a number: with '3', "2" turns graphics on and "4" is refused.
  // Testing the size first keeps an empty line from being indexed.
  if (v.size() != 1 || v[0] < '0' || v[0] > highest) return false;
  c.graphics = yes_no(v[0] != '0');
  c.given.graphics = true;
  return true;
}

std::int16_t minutes_of_seconds(long long seconds) {
  // Division truncates toward zero, so negative values are shifted by 59 to round down: -61
  // becomes -120 / 60 = -2, and -60 becomes -119 / 60 = -1.
  return clamp16(static_cast<double>((seconds >= 0 ? seconds : seconds - 59) / 60));
}

std::int32_t seconds_of(long long seconds) {
  return static_cast<std::int32_t>(std::clamp<long long>(seconds, INT32_MIN, INT32_MAX));
}

bool parse_graphics_word(std::string_view v, std::string_view yes, std::string_view no, CallerRecord& c) {
  // Only the value is put in upper case, so both words must be passed in upper case to match.
  const std::string word = upper_ascii(trimmed(v));
  if (word != yes && word != no) return false;
  c.graphics = yes_no(word == yes);
  c.given.graphics = true;
  return true;
}

bool parse_port_rate(std::string_view v, ReadState& s) {
  long long n = 0;
  if (!parse_whole_in(v, kConnectRate, n)) return false;
  // Zero is accepted as a valid line but keeps the port rate held so far.
  if (n > 0) s.caller.port_rate = number_text(n);
  return true;
}

bool parse_rip(std::string_view v, ReadState& s) {
  YesNo on = YesNo::neither;
  if (!parse_yes_no(v, on)) return false;
  if (on == YesNo::yes) s.caller.emulation = 3;
  return true;
}

std::optional<std::string> rip_given(const WriterInput& in) {
  if (!in.caller.emulation) return std::nullopt;
  return yes_no_line(rip(in.caller));
}

void set_alias(CallerRecord& c, std::string_view alias) {
  const std::string a = trim_right(alias);
  // The comparison ignores case and uses the full name held at this moment, so the caller's name
  // must be set before the alias.
  const bool none = a.find_first_not_of(' ') == std::string::npos || upper_ascii(a) == upper_ascii(c.full_name);
  c.alias = none ? std::string() : a;
}

}  // namespace zr
