#include "run/explain.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "doortypes/catalogue.hpp"
#include "writer/template_lines.hpp"
#include "host/pcboard_dat.hpp"
#include "host/zr_dat.hpp"
#include "run/failure_report.hpp"
#include "run/sysop_text.hpp"
#include "services/activity_log.hpp"
#include "textio/failure.hpp"
#include "textio/csv.hpp"
#include "textio/lines.hpp"
#include "textio/text.hpp"
#include "platform/errors.hpp"

namespace zr {

namespace {

// The file's own name: what follows the last backslash or slash.
std::string base_name(const std::string& path) {
  const auto at = path.find_last_of("\\/");
  return at == std::string::npos ? path : path.substr(at + 1);
}

// A kind's description, if it is of the type asked for.
template <class Type>
const Type* kind_described_as(std::string_view kind) {
  const FileKind* k = find_kind(kind);
  return k != nullptr ? described_as<Type>(*k) : nullptr;
}
const TextFormat* find_text_format(std::string_view kind) { return kind_described_as<TextFormat>(kind); }
const BinaryLayout* find_binary_layout(std::string_view kind) { return kind_described_as<BinaryLayout>(kind); }
std::vector<TemplateLine> emulation_lines(std::string_view kind) {
  const TemplateLayout* t = kind_described_as<TemplateLayout>(kind);
  return t != nullptr ? t->lines() : std::vector<TemplateLine>{};
}

// The output kinds whose file a name stands for, in the order of the writer
// table ("CALLINFO.BBS" stands for three).
std::vector<std::string> kinds_named(const std::string& name) {
  const std::string upper = upper_ascii(name);
  std::vector<std::string> kinds;
  for (const FileKind& w : output_kinds()) {
    const std::string file = upper_ascii(std::string(w.file));
    const auto node = file.find("{NODE}");
    bool match = file == upper || upper_ascii(std::string(w.auntie_file)) == upper;
    if (node != std::string::npos) {
      const std::string before = file.substr(0, node), after = file.substr(node + 6);
      match = upper.size() > before.size() + after.size() && upper.rfind(before, 0) == 0 &&
              upper.compare(upper.size() - after.size(), after.size(), after) == 0;
    }
    if (match) kinds.emplace_back(w.kind);
  }
  return kinds;
}

// The kind a text names, compared without case ("dorinfox.def").
std::optional<std::string> kind_called(const std::string& text) {
  const std::string upper = upper_ascii(text);
  for (const FileKind& w : output_kinds()) {
    if (upper_ascii(std::string(w.kind)) == upper) return std::string(w.kind);
  }
  // The host's own files as zr reads them, and zr's own logs.
  if (upper == kActivityLogName || upper == kErrorLogName) return upper;
  if (upper == "PCBOARD.SYS" || upper == "AUNTIE.SYS") return std::string("PCBOARD.SYS(14)");
  if (upper == "USERS") return std::string("USERS(14)");
  return std::nullopt;
}

// What zr writes for a kind that has no description of its own, for a
// caller with every default: the full layout a file of the kind is held to.
std::optional<Output> written_sample(std::string_view kind) {
  const FileKind* w = find_kind(kind);
  if (w == nullptr) return std::nullopt;
  CallerRecord caller = default_caller(DateTime{2026, 1, 1, 0, 0, 0});
  RunSettings settings;
  const std::string output_path = "C:\\DOORS\\";
  try {
    return build_file(*w, WriterInput{caller, settings, output_path, DateTime{2026, 1, 1, 0, 0, 0}});
  } catch (...) {
    return std::nullopt;
  }
}

// The lines of a file's bytes, counted, none kept.
std::size_t line_count(std::string_view bytes) {
  return walk_lines(bytes, true, [](std::string_view) { return true; });
}

// An explanation shows at most the lines a format has (a log: its last
// kShownRecords records); the rest is counted on one line.
constexpr std::size_t kShownRecords = 1000;
std::string not_shown(std::size_t count, const char* one, const char* many) {
  return "  (" + plural(count, one, many) + ", not shown)";
}

// Whether a file's bytes are of the full layout of a kind: its lines, or its
// record length.
bool fits(std::string_view kind, const std::string& bytes) {
  if (const TextFormat* f = find_text_format(kind)) return line_count(bytes) == f->rows.size();
  if (const BinaryLayout* b = find_binary_layout(kind)) {
    return !bytes.empty() && bytes.size() % b->length == 0;
  }
  if (const std::vector<TemplateLine> layout = emulation_lines(kind); !layout.empty()) {
    if (line_count(bytes) != layout.size()) return false;
    const std::vector<std::string> lines = split_lines(bytes, layout.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (layout[k].items != 0 && csv_items(lines[k]) != layout[k].items) return false;
    }
    return true;
  }
  const auto sample = written_sample(kind);
  if (!sample) return false;
  if (sample->binary || sample->mode == Output::Mode::in_place) return bytes.size() == sample->bytes.size();
  return line_count(bytes) == line_count(sample->bytes);
}

// The width of a label column: its widest label, at least "label", at most
// `widest`.
template <class Rows, class Label>
std::size_t label_column(const Rows& rows, Label label, std::size_t widest = std::string::npos) {
  std::size_t width = 5;
  for (const auto& row : rows) width = std::max(width, std::string_view(label(row)).size());
  return std::min(width, widest);
}

class Explanation {
 public:
  Explanation(Console& out, std::string kind) : out_(out), kind_(std::move(kind)) {}

  void finding(std::string text) { findings_.push_back(std::move(text)); }
  void note(std::string text) { notes_.push_back(std::move(text)); }
  // A sound file that is not of the layout zr writes (a host's own file).
  void not_zrs_layout() { zrs_layout_ = false; }
  void line(const std::string& text) { out_.line(text); }

  // Findings and notes, then the verdict; the exit code.
  int finish() {
    if (!notes_.empty()) {
      out_.line_end();
      out_.line("Notes:");
      for (const std::string& n : notes_) out_.line("  " + n);
    }
    out_.line_end();
    if (findings_.empty()) {
      out_.line("No findings: a sound " + kind_ +
                (zrs_layout_ && find_kind(kind_) != nullptr ? " in the full layout zr writes." : "."));
      return 0;
    }
    out_.line("Findings:");
    for (const std::string& f : findings_) out_.line("  " + f);
    out_.line_end();
    out_.line(plural(findings_.size(), "finding", "findings") + ".");
    return 1;
  }

 private:
  Console& out_;
  std::string kind_;
  std::vector<std::string> findings_;
  std::vector<std::string> notes_;
  bool zrs_layout_ = true;
};

// A row's label; a constant line the format gives no name is called so.
std::string label_of(const TextRow& row) {
  if (!row.label.empty()) return std::string(row.label);
  return row.codec.on_read == OnRead::check ? "(a constant)" : "(no label)";
}

bool has_control_byte(std::string_view value) {
  return std::any_of(value.begin(), value.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

// What a door kit would misread in a file of the format, whichever board
// wrote it: a value the file holds in the line's form, but that kits take
// for something else. A value that only differs from what zr writes is
// none of it.
void line_pitfalls(Explanation& e, const TextFormat& f, const std::vector<LineRead>& rows) {
  for (const LineRead& r : rows) {
    if (!r.present) continue;
    const std::string where = "line " + std::to_string(r.row->line) + " (" + label_of(*r.row) + ")";
    // the value shows the byte as \xNN
    if (has_control_byte(r.value)) e.finding(where + " " + visible(r.value) + ": a control byte, which a door acts on");
    if (!r.finding.empty()) continue;
    if (!r.value.empty() && r.value.back() == ' ') {
      const std::string pitfall =
          where + " " + visible(r.value) + ": a blank after the number, which Pascal door kits read as 0";
      if (r.row->codec.form == LineForm::number) e.finding(pitfall);
      if (r.row->codec.form == LineForm::printed) e.note(pitfall + " (the format's own printed form)");
    }
  }
  // A socket's descriptor of 1 or 2 is the door's standard output or error.
  const auto socket_pitfall = [&](const LineRead& r, long long descriptor) {
    if (descriptor == 1 || descriptor == 2) {
      e.finding("line " + std::to_string(r.row->line) + " (" + label_of(*r.row) + ") " + visible(r.value) +
                ": a socket whose descriptor is the door's standard output or error (1 or 2), not a socket a door "
                "can inherit");
    }
  };
  const auto sound = [&](std::size_t k) { return rows.size() > k && rows[k].present && rows[k].finding.empty(); };
  long long type = 0, handle = -1;  // no handle: none
  if (f.kind == "DOOR32.SYS" && sound(0) && sound(1) &&
      parse_whole(form_value(LineForm::number, rows[0].value), type) &&
      (form_value(LineForm::number, rows[1].value).empty() ||
       parse_whole(form_value(LineForm::number, rows[1].value), handle))) {
    if (type == 1 && handle <= 0) {
      e.finding("line 2 (comm handle) " + visible(rows[1].value) +
                ": a serial call with no port or handle, which no door can inherit");
    } else if (type == 2 && handle <= 0) {
      e.note("line 2 (comm handle) " + visible(rows[1].value) +
             ": comm type 2 with no socket, a caller on the door's standard I/O as kits that know the convention "
             "read it");
    } else if (type == 2) {
      socket_pitfall(rows[1], handle);
    }
  }
  if (f.kind == "DOOR.SYS" && sound(0)) {
    const std::string port = upper_ascii(trim_blanks(rows[0].value));
    long long descriptor = 0;
    if (port.starts_with("COM0:SOCKET") && parse_whole(std::string_view(port).substr(11), descriptor)) {
      socket_pitfall(rows[0], descriptor);
    }
  }
  // BBSDEV.DRP: a socket's descriptor on line 3, and nothing after stdio.
  if (f.kind == "BBSDEV.DRP" && sound(1) && sound(2)) {
    const std::string type = lower_ascii(trim_blanks(rows[1].value));
    const std::string parameter = trim_blanks(rows[2].value);
    long long descriptor = 0;
    if (type == "socket" && parse_whole(parameter, descriptor)) socket_pitfall(rows[2], descriptor);
    if (type == "stdio" && !parameter.empty()) {
      e.finding("line 3 (" + label_of(*rows[2].row) + ") " + visible(rows[2].value) +
                ": a parameter after stdio, which takes none; strict readers refuse the file");
    }
  }
  // "38400  BAUD": kits that take the rate up to " BAUD" read no number,
  // which is a local caller.
  if (f.kind.starts_with("DORINFO") && sound(4)) {
    const std::string& v = rows[4].value;
    const auto digits = v.find_first_not_of(' ');
    const auto after = digits == std::string::npos ? digits : v.find_first_not_of("0123456789", digits);
    if (after != std::string::npos && after > digits && v.compare(after, 2, "  ") == 0) {
      e.finding("line 5 (line settings) " + visible(v) + ": two blanks after the rate, which a door reads as a "
                "local caller");
    }
  }
}

// What a reader of the format refuses once its rows are read (a BBSDEV.DRP
// whose logoff has passed at the run's moment), as a finding.
void reader_refusals(Explanation& e, const TextFormat& f, const TextRead& read, const ReadState& state) {
  for (const FileKind* k : input_kinds()) {
    if (described_as<TextFormat>(*k) != &f || k->input.refuse == nullptr) continue;
    try {
      k->input.refuse(read, state);
    } catch (const Failure& failure) {
      e.finding("a run reading it with -F" + input_name(*k) + " would stop: " +
                (failure.plain().empty() ? failure_reason(failure) : failure.plain()));
    }
    return;
  }
}

// The clock is the run's: a line that gives a moment (the logoff of a
// BBSDEV.DRP) is read against the moment a run would read it.
void explain_text(Explanation& e, const TextFormat& f, const std::string& bytes, const std::string& name,
                  DateTime now) {
  CallerRecord scratch;
  ReadState state{scratch};
  state.now = now;
  const TextRead read = read_text(f, bytes, state);
  // Another board's values where zr writes constants: shown, no finding.
  for (const LineRead& r : read.rows) {
    if (r.differs) e.not_zrs_layout();
  }

  const std::size_t label_width = label_column(f.rows, label_of, 40);
  e.line("  line  " + padded("label", label_width) + "  value");
  for (const LineRead& r : read.rows) {
    if (!r.present) break;
    e.line((r.finding.empty() ? "  " : "! ") + right_aligned(static_cast<std::size_t>(r.row->line), 4) + "  " +
           padded(label_of(*r.row), label_width) + "  " + visible(r.value));
  }
  // The lines boards write after the last row are shown by their labels;
  // those beyond them are counted, not shown: a file of a million lines
  // explains in as many lines as its format has.
  const std::size_t known = f.rows.size() + f.later_lines.size();
  const std::vector<std::string> lines = split_lines(bytes, known);
  for (std::size_t k = f.rows.size(); k < lines.size(); ++k) {
    e.line("  " + right_aligned(k + 1, 4) + "  " + padded(std::string(f.later_lines[k - f.rows.size()]), label_width) +
           "  " + visible(lines[k]));
  }
  if (read.lines > known) {
    e.line("!" + not_shown(read.lines - known, "line beyond the layout", "lines beyond the layout"));
  }

  for (const LineRead& r : read.rows) {
    if (r.present && !r.finding.empty()) {
      e.finding("line " + std::to_string(r.row->line) + " (" + label_of(*r.row) + ") " + visible(r.value) + ": " +
                r.finding);
    }
  }
  // A short form a board writes, and the lines boards write after the
  // last row, are the format's own: notes. Other counts lose lines or add
  // what is not of it.
  const std::string layout = std::string(f.kind) + " has " + plural(f.rows.size(), "line", "lines");
  const std::string count = plural(read.lines, "line", "lines");
  const bool short_form = std::find(f.short_forms.begin(), f.short_forms.end(), read.lines) != f.short_forms.end();
  if (read.lines != f.rows.size()) e.not_zrs_layout();
  if (read.lines < f.required_lines) {
    e.finding(count + ": fewer than the " + std::to_string(f.required_lines) + " a reader needs; " + layout);
  } else if (read.lines < f.rows.size() && short_form) {
    e.note(count + ", a short form of " + std::string(f.kind) + " that boards write: zr -F reads it and the lines " +
           "after it take their defaults; door kits that read all " + std::to_string(f.rows.size()) +
           " lines stop short");
  } else if (read.lines < f.rows.size()) {
    e.finding(count + ": zr -F still reads it, but " + layout + " and door kits that read them all stop short");
  } else if (read.lines > known) {
    const std::string more =
        f.later_lines.empty() ? "" : ", and boards write " + std::to_string(f.later_lines.size()) + " more";
    e.finding(count + ": " + layout + more + "; the rest is not of the format");
  } else if (read.lines > f.rows.size()) {
    const std::size_t first = f.rows.size() + 1;
    std::string labels;
    for (std::size_t k = first - 1; k < read.lines; ++k) {
      labels += (labels.empty() ? "" : ", ") + std::string(f.later_lines[k - f.rows.size()]);
    }
    const bool one = read.lines == first;
    e.note((one ? "line " + std::to_string(first) : "lines " + std::to_string(first) + "-" + std::to_string(read.lines)) +
           " (" + labels + "), which boards write after the " + std::to_string(f.rows.size()) +
           " zr writes: zr -F does not read " + (one ? "it" : "them"));
  }
  line_pitfalls(e, f, read.rows);
  if (read.lines >= f.required_lines) reader_refusals(e, f, read, state);

  if (f.kind == "DORINFOx.DEF" || f.kind == "DORINFO1.DEF") {
    const auto dot = name.find('.');
    if (dot != std::string::npos && dot > 8) {
      e.finding("the name " + name + " has " + std::to_string(dot) +
                " characters before the dot: DOS doors cannot open it (nodes 10 to 35 use DORINFOA.DEF to "
                "DORINFOZ.DEF)");
    }
  }
  if (f.kind == "CALLINFO.BBS(GEN)") {
    e.note("28 lines, the GENESIS layout: a door that wants a WILDCAT! CALLINFO.BBS reads 33 or 36");
  }
  if (bytes.find("\r\n") == std::string::npos && bytes.find('\n') != std::string::npos) {
    e.note("lines end in LF alone; zr writes CR LF");
  }
}

// A record file's bytes by field: the record `number` (from 1) of a file of
// the layout's records.
void explain_binary(Explanation& e, const BinaryLayout& b, const std::string& bytes, std::size_t number) {
  const std::size_t records = bytes.size() / b.length;
  if (bytes.size() % b.length != 0 || bytes.empty()) {
    e.finding(plural(bytes.size(), "byte", "bytes") + ": " + std::string(b.kind) + " is made of " +
              std::to_string(b.length) + "-byte records");
  }
  if (records > 1 || number > 1) {
    e.line("  record " + std::to_string(number) + " of " + std::to_string(std::max<std::size_t>(records, 1)) +
           ", at offset " + std::to_string((number - 1) * b.length));
  }
  std::string record = (number - 1) * b.length < bytes.size() ? bytes.substr((number - 1) * b.length, b.length)
                                                               : std::string();
  if (record.size() < b.length) {
    if (number > 1 || !bytes.empty()) {
      e.finding("record " + std::to_string(number) + " is " + plural(record.size(), "byte", "bytes") + " long; " +
                std::to_string(b.length) + " are shown, the missing ones as zero bytes");
    }
    record.resize(b.length, '\0');
  }

  const std::vector<ExplainedField> fields = b.explain(Record(record));
  const std::size_t label_width = label_column(fields, [](const ExplainedField& f) { return f.label; }, 40);
  e.line("  offset  width  " + padded("label", label_width) + "  value");
  for (const ExplainedField& f : fields) {
    // The caller's and the sysop's passwords stay off the screen (and out
    // of whatever the explanation is pasted into).
    e.line("  " + right_aligned(f.offset, 6) + "  " + right_aligned(f.width, 5) + "  " + padded(f.label, label_width) +
           "  " + (f.secret ? std::string("(not shown)") : f.value));
  }
}

// ACTIVITY.QVX: every record on a line of its own, then one record field by
// field (the last, or the one --record names) with what is not of its form.
void explain_activity_log(Explanation& e, const std::string& bytes, std::optional<std::size_t> chosen) {
  namespace f = activity_record;
  static const BinaryLayout layout{
      kActivityLogName, f::kLength, [](const Record& r) { return explain_record(activity_layout(), r); }, nullptr,
      [] { return covers_record(activity_layout()); }};
  const std::size_t records = bytes.size() / f::kLength;
  if (bytes.empty()) {
    e.note("no run has been logged yet (a run with -A adds a record)");
    return;
  }
  const auto field = [&](std::size_t n, const Field& at) {
    return bytes.substr((n - 1) * f::kLength + at.offset, at.width);
  };
  if (!chosen) {
    e.line("  record  date      time   " + padded("caller's name", f::caller_name.width) + "  door note");
    const std::size_t from = records > kShownRecords ? records - kShownRecords + 1 : 1;
    if (from > 1) e.line(not_shown(from - 1, "earlier record", "earlier records"));
    for (std::size_t n = from; n <= records; ++n) {
      const std::string row = "  " + right_aligned(n, 6) + "  " + field(n, f::date) + "  " + field(n, f::time) +
                              "  " + field(n, f::caller_name) + "  " + field(n, f::door_note);
      e.line(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    e.line("");
  }
  const std::size_t n = chosen.value_or(std::max<std::size_t>(records, 1));
  explain_binary(e, layout, bytes, n);
  if (!chosen && records > 1) e.note("record " + std::to_string(n) + " is the last; --record N shows another");
  if (bytes.size() % f::kLength != 0) {
    e.note("a run with -A writes its record at offset " + std::to_string(next_activity_offset(bytes.size())));
  }
  if ((n - 1) * f::kLength + f::kLength > bytes.size()) return;
  std::string out;
  const auto form = [&](const Field& at, std::string_view label, bool sound, std::string_view what) {
    if (!sound) {
      e.finding("record " + std::to_string(n) + " " + std::string(label) + " " + visible(field(n, at)) + ": not " +
                std::string(what));
    }
  };
  long long rate = 0;
  form(f::date, "date", parse_date(field(n, f::date), out), "MM/DD/YY");
  form(f::time, "time", parse_time(field(n, f::time), out), "HH:MM");
  form(f::connect_rate, "connect rate", parse_whole(form_value(LineForm::number, field(n, f::connect_rate)), rate),
       "a number");
  YesNo graphics = YesNo::neither;
  form(f::graphics, "graphics", parse_yes_no(field(n, f::graphics), graphics), "Y or N");
}

// ERRORS.QVX: one line a failure, MM-DD-YYYY, two blanks, HH:MM:SS, two
// blanks, the failure's message; a run-time error's message is read back
// into its number, its plain words and its section.
void explain_error_log(Explanation& e, const std::string& bytes) {
  // Its last kShownRecords lines; those before are counted, and checked
  // only for whether they are of the form.
  std::size_t count = 0;
  walk_lines(bytes, true, [&](std::string_view) { return ++count, true; });
  if (count == 0) {
    e.note("no failure has been logged");
    return;
  }
  const std::size_t first = count > kShownRecords ? count - kShownRecords : 0;
  std::vector<std::string> lines;
  std::size_t unsound_before = 0;
  const auto digits = [](std::string_view text, std::size_t from, std::size_t count) {
    for (std::size_t k = from; k < from + count; ++k) {
      if (k >= text.size() || text[k] < '0' || text[k] > '9') return false;
    }
    return true;
  };
  const auto is_stamped = [&](std::string_view l) {
    return l.size() >= 22 && digits(l, 0, 2) && l[2] == '-' && digits(l, 3, 2) && l[5] == '-' && digits(l, 6, 4) &&
           l.substr(10, 2) == "  " && digits(l, 12, 2) && l[14] == ':' && digits(l, 15, 2) && l[17] == ':' &&
           digits(l, 18, 2) && l.substr(20, 2) == "  ";
  };
  std::size_t at = 0;
  walk_lines(bytes, true, [&](std::string_view l) {
    if (at++ >= first) {
      lines.emplace_back(l);
    } else if (!is_stamped(l)) {
      ++unsound_before;
    }
    return true;
  });
  e.line("  line  date        time      message");
  if (first > 0) e.line(not_shown(first, "earlier line", "earlier lines"));
  if (unsound_before > 0) {
    e.finding(plural(unsound_before, "line", "lines") + " before line " + std::to_string(first + 1) +
              ": not MM-DD-YYYY, two blanks, HH:MM:SS, two blanks and the failure's message");
  }
  std::string last;  // the stamp of the last sound line
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::size_t k = first + n;
    const std::string& l = lines[n];
    const bool stamped = is_stamped(l);
    const int month = stamped ? std::stoi(l.substr(0, 2)) : 0, day = stamped ? std::stoi(l.substr(3, 2)) : 0;
    const int hour = stamped ? std::stoi(l.substr(12, 2)) : 0;
    const bool sound = stamped && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 &&
                       std::stoi(l.substr(15, 2)) < 60 && std::stoi(l.substr(18, 2)) < 60;
    if (!sound) {
      e.line("! " + right_aligned(k + 1, 4) + "  " + visible(l));
      e.finding("line " + std::to_string(k + 1) + " " + visible(l) +
                ": not MM-DD-YYYY, two blanks, HH:MM:SS, two blanks and the failure's message");
      continue;
    }
    last = l.substr(0, 10) + " at " + l.substr(12, 8);
    const std::string message = l.substr(22);
    e.line("  " + right_aligned(k + 1, 4) + "  " + l.substr(0, 10) + "  " + l.substr(12, 8) + "  " + visible(message));
    // "ERROR # ", the number with its sign position, " in sub ", the section, " ."
    constexpr std::string_view head = "ERROR # ", sub = " in sub ";
    const auto in_sub = message.find(sub);
    long long number = 0;
    if (message.rfind(head, 0) == 0 && in_sub != std::string::npos && message.size() > in_sub + sub.size() + 2 &&
        message.compare(message.size() - 2, 2, " .") == 0 &&
        parse_whole(form_value(LineForm::number, message.substr(head.size(), in_sub - head.size())), number)) {
      const std::string section = message.substr(in_sub + sub.size(), message.size() - 2 - in_sub - sub.size());
      e.line("                              error " + std::to_string(number) + " (" +
             failure_reason(Failure(static_cast<int>(number))) + ") in " + section);
    }
  }
  if (!last.empty()) e.note(plural(count, "failure", "failures") + " logged; the last on " + last);
}

// ZR.DAT by the lines its reader fills, and what would trip a run up.
void explain_zr_dat(Explanation& e, const std::string& bytes) {
  std::size_t count = 0;
  const std::vector<std::string> lines = split_lines(bytes, kZrDatLines.size(), true, &count);
  const std::size_t label_width = label_column(kZrDatLines, [](const ZrDatLine& l) { return l.label; });
  e.line("  line  " + padded("label", label_width) + "  value");
  for (std::size_t k = 0; k < lines.size(); ++k) {
    e.line("  " + right_aligned(k + 1, 4) + "  " + padded(kZrDatLines[k].label, label_width) + "  " +
           visible(lines[k]));
  }
  if (count > lines.size()) e.line(not_shown(count - lines.size(), "line more, not read", "lines more, not read"));
  if (lines.size() < kZrDatLines.size()) {
    e.finding(plural(lines.size(), "line", "lines") + ": ZR.DAT needs " + std::to_string(kZrDatLines.size()));
    return;
  }
  if (count > kZrDatLines.size()) e.note("the lines after the eighth are not read");
  for (const Remark& r : zr_dat_remarks(lines, is_output_kind)) r.finding ? e.finding(r.text) : e.note(r.text);
}

// An emulated host file by the lines of its writer's table (PCBOARD.DAT,
// RBBS-PC.DEF); any other kind without a description line by line, each
// line as it stands. Either is held to the number of lines zr writes. A
// PCBOARD.DAT of the 14 layout is also read as zr reads the host's: for
// line 29, the user file.
void explain_lines(Explanation& e, FileSystem& files, const std::string& path, std::string_view kind,
                   const std::string& bytes) {
  const std::vector<TemplateLine> layout = emulation_lines(kind);
  bool host_file_read = false;
  if (kind == "PCBOARD.DAT(14)" && upper_ascii(base_name(path)) == "PCBOARD.DAT") {
    try {
      const std::string directory = read_user_directory(files, path.substr(0, path.size() - 11));
      e.note("line 29 names the user file: zr reads " + directory + "USERS");
      host_file_read = true;
    } catch (const Failure& f) {
      e.finding(f.plain().empty() ? failure_reason(f) : f.plain());
    }
  }
  const auto sample = written_sample(kind);
  std::size_t count = 0;
  // The lines zr writes of the kind, as many as are shown (a kind without
  // either: at most kShownRecords).
  const std::size_t full =
      layout.empty() ? (sample ? line_count(sample->bytes) : std::size_t{0}) : layout.size();
  const std::vector<std::string> lines = split_lines(bytes, full != 0 ? full : kShownRecords, true, &count);
  // A file of another length is of another version (a host's own): its
  // constants are its own settings, not faults.
  const bool zrs_length = count == full;

  if (layout.empty()) {
    e.line("  line  value");
    for (std::size_t k = 0; k < lines.size(); ++k) e.line("  " + right_aligned(k + 1, 4) + "  " + visible(lines[k]));
    e.note(std::string(kind) + " has no description line by line; its lines are shown as they stand");
  } else {
    const std::size_t label_width = label_column(layout, [](const TemplateLine& l) { return l.label; });
    e.line("  line  " + padded("label", label_width) + "  value");
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const TemplateLine* l = k < layout.size() ? &layout[k] : nullptr;
      std::string finding;
      if (l != nullptr && zrs_length && l->fixed && lines[k] != *l->fixed) {
        finding = "not " + visible(*l->fixed) + " as written here";
      } else if (l != nullptr && l->items != 0) {
        const std::size_t items = csv_items(lines[k]);
        if (items != l->items) {
          finding = plural(items, "item", "items") + "; the line has " + std::to_string(l->items);
        }
      }
      const std::string label = l != nullptr ? std::string(l->label) : std::string("(beyond the layout)");
      // Never the sysop password; in a host's own file of another version
      // the lines beside it are kept off the screen too (one of them holds
      // the host's real password).
      bool hidden = l != nullptr && l->secret;
      if (!zrs_length) {
        for (std::size_t n = k == 0 ? 0 : k - 1; n <= k + 1 && n < layout.size(); ++n) hidden |= layout[n].secret;
      }
      const std::string value = hidden ? std::string("(not shown)") : visible(lines[k]);
      e.line((finding.empty() && l != nullptr ? "  " : "! ") + right_aligned(k + 1, 4) + "  " +
             padded(label, label_width) + "  " + value);
      if (!finding.empty()) {
        e.finding("line " + std::to_string(k + 1) + " (" + label + ") " + visible(lines[k]) + ": " + finding);
      }
    }
  }
  if (count > lines.size()) e.line("!" + not_shown(count - lines.size(), "line more", "lines more"));
  if (!zrs_length && (sample || !layout.empty())) {
    const std::string what = plural(count, "line", "lines") + ": " + std::string(kind) +
                             " as zr writes it has " + std::to_string(full);
    if (host_file_read) {
      e.note(what + "; the host's own, of its own version, may have more, of which zr reads line 29 only");
      e.not_zrs_layout();
    } else {
      e.finding(what);
    }
  }
}

void usage_line(Platform& os, const std::string& why) {
  os.errors.line("zr: " + why + "; zr --explain FILE [KIND] [--record N]");
}

}  // namespace

int run_explain(Platform& os, Console& out, const std::vector<std::string>& args) {
  std::string path;
  std::string kind_text;
  std::optional<std::size_t> record;  // none: the first (the last of ACTIVITY.QVX)
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string word = upper_ascii(args[k]);
    if (word == "--RECORD") {
      long long n = 0;
      if (k + 1 >= args.size() || !parse_whole(args[k + 1], n) || n < 1) {
        usage_line(os, "--record takes a record number from 1");
        return 1;
      }
      record = static_cast<std::size_t>(n);
      ++k;
    } else if (path.empty()) {
      path = args[k];
    } else if (kind_text.empty()) {
      kind_text = args[k];
    } else {
      usage_line(os, "\"" + args[k] + "\" is one word too many");
      return 1;
    }
  }
  if (path.empty()) {
    usage_line(os, "name the file to explain");
    return 1;
  }

  std::string bytes;
  try {
    bytes = os.files.read(path);
  } catch (const Failure& f) {
    os.errors.line("zr: " + (f.plain().empty() ? cannot_line(f, path, "check the file's path", "read") : f.plain()));
    return 1;
  }

  const std::string name = base_name(path);
  std::string kind;
  std::string how;
  if (!kind_text.empty()) {
    const auto given = kind_called(kind_text);
    if (!given && upper_ascii(kind_text) != "ZR.DAT") {
      os.errors.line("zr: " + kind_text + " is not a kind of file zr reads or writes (zr --help lists them)");
      return 1;
    }
    kind = given ? *given : std::string("ZR.DAT");
    how = "as given";
  } else if (const std::string upper = upper_ascii(name);
             upper == "ZR.DAT" || upper == kActivityLogName || upper == kErrorLogName) {
    kind = upper;
    how = "by its name";
  } else {
    std::vector<std::string> kinds = kinds_named(name);
    if (upper == "PCBOARD.SYS" || upper == "AUNTIE.SYS") kinds = {"PCBOARD.SYS(12)", "PCBOARD.SYS(14)"};
    if (kinds.empty()) {
      os.errors.line("zr: " + name + " is not the name of a file zr reads or writes; give its kind (zr --help lists "
                     "them): zr --explain FILE KIND");
      return 1;
    }
    // The last of the kinds the name stands for whose full layout the file
    // has (the later version of a host's file), else the last.
    kind = kinds.back();
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it) {
      if (fits(*it, bytes)) {
        kind = *it;
        break;
      }
    }
    how = kinds.size() > 1 ? "by its name and its length; give the kind to choose another" : "by its name";
    // A kind "-F" reads in several layouts is told as the reader tells it.
    for (const std::string& k : kinds) {
      const FileKind* row = find_kind(k);
      if (row != nullptr && row->input.layout != nullptr) {
        kind = std::string(row->input.layout(bytes)->kind);
        how = "by its name and its lines, as -F reads it; give the kind to choose another";
      }
    }
  }

  out.line(os.files.both_paths(path) + ": " + plural(bytes.size(), "byte", "bytes"));
  out.line("explained as " + kind + " (" + how + ")");
  out.line_end();
  Explanation e(out, kind);
  if (const TextFormat* f = find_text_format(kind)) {
    explain_text(e, *f, bytes, name, os.clock.now());
  } else if (const BinaryLayout* b = find_binary_layout(kind)) {
    explain_binary(e, *b, bytes, record.value_or(1));
  } else if (kind == kActivityLogName) {
    explain_activity_log(e, bytes, record);
  } else if (kind == kErrorLogName) {
    explain_error_log(e, bytes);
  } else if (kind == "ZR.DAT") {
    explain_zr_dat(e, bytes);
  } else {
    explain_lines(e, os.files, path, kind, bytes);
  }
  return e.finish();
}

}  // namespace zr
