#include "run/explain.hpp"

#include <algorithm>
#include <optional>

#include "doortypes/catalogue.hpp"
#include "host/zr_dat.hpp"
#include "run/failure_report.hpp"
#include "services/error_log.hpp"
#include "run/sysop_text.hpp"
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

// The file name a kind's file takes: its pattern, "{node}" standing for
// any mark; or its name under AUNTIE.
bool named_as(const FileKind& k, const std::string& upper) {
  const std::string file = upper_ascii(std::string(k.file));
  if (upper_ascii(std::string(k.auntie_file)) == upper) return true;
  const auto node = file.find("{NODE}");
  if (node == std::string::npos) return file == upper;
  const std::string before = file.substr(0, node), after = file.substr(node + 6);
  return upper.size() > before.size() + after.size() && upper.rfind(before, 0) == 0 &&
         upper.compare(upper.size() - after.size(), after.size(), after) == 0;
}

// The kinds whose file a name stands for, in catalogue order ("CALLINFO.BBS"
// stands for three): every version of a kind of that name (AUNTIE.SYS is
// either PCBOARD.SYS).
std::vector<const FileKind*> kinds_named(const std::string& name) {
  const std::string upper = upper_ascii(name);
  std::vector<std::string_view> files;
  for (const FileKind& k : all_kinds()) {
    if (named_as(k, upper)) files.push_back(k.file);
  }
  std::vector<const FileKind*> kinds;
  for (const FileKind& k : all_kinds()) {
    if (std::find(files.begin(), files.end(), k.file) != files.end()) kinds.push_back(&k);
  }
  return kinds;
}

// The kind a text names, compared without case ("dorinfox.def"): by its
// name, its name under AUNTIE, or the name zr reads the host's own by.
const FileKind* kind_called(const std::string& text) {
  const std::string upper = upper_ascii(text);
  for (const FileKind& k : all_kinds()) {
    if (upper_ascii(std::string(k.kind)) == upper) return &k;
  }
  for (const FileKind& k : all_kinds()) {
    if ((!k.auntie_file.empty() && upper_ascii(std::string(k.auntie_file)) == upper) ||
        (!k.explain.also_called.empty() && k.explain.also_called == upper)) {
      return &k;
    }
  }
  return nullptr;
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
struct Fits {
  const std::string& bytes;
  bool operator()(const TextFormat* f) const { return line_count(bytes) == f->rows.size(); }
  bool operator()(const BinaryLayout* b) const { return !bytes.empty() && bytes.size() % b->length == 0; }
  bool operator()(const TemplateLayout* t) const {
    const std::vector<TemplateLine> layout = t->lines();
    if (line_count(bytes) != layout.size()) return false;
    const std::vector<std::string> lines = split_lines(bytes, layout.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (layout[k].items != 0 && csv_items(lines[k]) != layout[k].items) return false;
    }
    return true;
  }
  template <class Other>
  bool operator()(const Other*) const {
    return false;
  }
};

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
  void remarks(const Remarks& remarks) {
    for (const Remark& r : remarks) r.finding ? finding(r.text) : note(r.text);
  }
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

std::string label_of(const TextRow& row) { return row_label(row); }

bool has_control_byte(std::string_view value) {
  return std::any_of(value.begin(), value.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; });
}

// What a door kit would misread in a file of the format, whichever board
// wrote it: a value the file holds in the line's form, but that kits take
// for something else. A value that only differs from what zr writes is
// none of it.
void line_pitfalls(Explanation& e, const std::vector<LineRead>& rows) {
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
}

// What a reader of the kind refuses once its rows are read (a BBSDEV.DRP
// whose logoff has passed at the run's moment), as a finding.
void reader_refusals(Explanation& e, const FileKind& k, const TextRead& read, const ReadState& state) {
  if (k.input.refuse == nullptr) return;
  try {
    k.input.refuse(read, state);
  } catch (const Failure& failure) {
    e.finding("a run reading it with -F" + input_name(k) + " would stop: " +
              (failure.plain().empty() ? failure_reason(failure) : failure.plain()));
  }
}

// The clock is the run's: a line that gives a moment (the logoff of a
// BBSDEV.DRP) is read against the moment a run would read it.
void explain_text(Explanation& e, const FileKind& k, const TextFormat& f, const std::string& bytes,
                  const std::string& name, DateTime now) {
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
  const std::string layout = std::string(k.kind) + " has " + plural(f.rows.size(), "line", "lines");
  const std::string count = plural(read.lines, "line", "lines");
  const bool short_form = std::find(f.short_forms.begin(), f.short_forms.end(), read.lines) != f.short_forms.end();
  if (read.lines != f.rows.size()) e.not_zrs_layout();
  if (read.lines < f.required_lines) {
    e.finding(count + ": fewer than the " + std::to_string(f.required_lines) + " a reader needs; " + layout);
  } else if (read.lines < f.rows.size() && short_form) {
    e.note(count + ", a short form of " + std::string(k.kind) + " that boards write: zr -F reads it and the lines " +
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
  line_pitfalls(e, read.rows);
  if (k.explain.text != nullptr) {
    Remarks remarks;
    k.explain.text(read, name, remarks);
    e.remarks(remarks);
  }
  if (read.lines >= f.required_lines) reader_refusals(e, k, read, state);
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

// A log of records: every record on a line of its own, then one record
// field by field (the last, or the one --record names) with what is not of
// its form.
void explain_record_log(Explanation& e, const RecordLog& log, const std::string& bytes,
                        std::optional<std::size_t> chosen) {
  const std::size_t length = log.record->length;
  const std::size_t records = bytes.size() / length;
  if (bytes.empty()) {
    e.note(std::string(log.none_yet));
    return;
  }
  const auto field = [&](std::size_t n, const Field& at) { return bytes.substr((n - 1) * length + at.offset, at.width); };
  if (!chosen) {
    std::string heading = "  " + padded("record", 6);
    for (const RecordLog::Column& c : log.listing) {
      heading += "  " + (&c == &log.listing.back() ? std::string(c.heading) : padded(c.heading, c.field.width));
    }
    e.line(heading);
    const std::size_t from = records > kShownRecords ? records - kShownRecords + 1 : 1;
    if (from > 1) e.line(not_shown(from - 1, "earlier record", "earlier records"));
    for (std::size_t n = from; n <= records; ++n) {
      std::string row = "  " + right_aligned(n, 6);
      for (const RecordLog::Column& c : log.listing) row += "  " + field(n, c.field);
      e.line(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    e.line("");
  }
  const std::size_t n = chosen.value_or(std::max<std::size_t>(records, 1));
  explain_binary(e, *log.record, bytes, n);
  if (!chosen && records > 1) e.note("record " + std::to_string(n) + " is the last; --record N shows another");
  if (bytes.size() % length != 0) {
    e.note("a run with -A writes its record at offset " + std::to_string(log.next_offset(bytes.size())));
  }
  if ((n - 1) * length + length > bytes.size()) return;
  e.remarks(log.remarks(std::string_view(bytes).substr((n - 1) * length, length), n));
}

// A log of lines, one a failure: the moment and the message; a run-time
// error's message is read back into its number, its plain words and its
// section.
void explain_error_log(Explanation& e, const ErrorLogLayout& layout, const std::string& bytes) {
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
  std::size_t at = 0;
  walk_lines(bytes, true, [&](std::string_view l) {
    if (at++ >= first) {
      lines.emplace_back(l);
    } else if (!error_log_stamped(l)) {
      ++unsound_before;
    }
    return true;
  });
  e.line("  line  " + padded("date", layout.date.size()) + "  " + padded("time", layout.time.size()) + "  message");
  if (first > 0) e.line(not_shown(first, "earlier line", "earlier lines"));
  if (unsound_before > 0) {
    e.finding(plural(unsound_before, "line", "lines") + " before line " + std::to_string(first + 1) + ": not " +
              std::string(layout.form));
  }
  std::string last;  // the stamp of the last sound line
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::size_t k = first + n;
    const std::optional<ErrorLogEntry> entry = read_error_log_line(lines[n]);
    if (!entry) {
      e.line("! " + right_aligned(k + 1, 4) + "  " + visible(lines[n]));
      e.finding("line " + std::to_string(k + 1) + " " + visible(lines[n]) + ": not " + std::string(layout.form));
      continue;
    }
    last = entry->date + " at " + entry->time;
    e.line("  " + right_aligned(k + 1, 4) + "  " + entry->date + "  " + entry->time + "  " + visible(entry->message));
    if (const std::optional<RunTimeError> error = read_run_time_error(entry->message)) {
      e.line(std::string(8 + layout.date.size() + 2 + layout.time.size() + 2, ' ') + "error " +
             std::to_string(error->number) + " (" + failure_reason(Failure(static_cast<int>(error->number))) +
             ") in " + error->section);
    }
  }
  if (!last.empty()) e.note(plural(count, "failure", "failures") + " logged; the last on " + last);
}

// ZR.DAT by the lines its reader fills, and what would trip a run up.
void explain_zr_dat(Explanation& e, const ZrDatLines& layout, const std::string& bytes) {
  std::size_t count = 0;
  const std::vector<std::string> lines = split_lines(bytes, layout.size(), true, &count);
  const std::size_t label_width = label_column(layout, [](const ZrDatLine& l) { return l.label; });
  e.line("  line  " + padded("label", label_width) + "  value");
  for (std::size_t k = 0; k < lines.size(); ++k) {
    e.line("  " + right_aligned(k + 1, 4) + "  " + padded(layout[k].label, label_width) + "  " + visible(lines[k]));
  }
  if (count > lines.size()) e.line(not_shown(count - lines.size(), "line more, not read", "lines more, not read"));
  if (lines.size() < layout.size()) {
    e.finding(plural(lines.size(), "line", "lines") + ": ZR.DAT needs " + std::to_string(layout.size()));
    return;
  }
  if (count > layout.size()) e.note("the lines after the eighth are not read");
  e.remarks(zr_dat_remarks(lines, is_output_kind));
}

// An emulated host file by the lines of its writer's table (PCBOARD.DAT,
// RBBS-PC.DEF), held to the number of lines zr writes. A file under the
// kind's own name that the host reads (PCBOARD.DAT) is also read as zr
// reads the host's.
void explain_lines(Explanation& e, FileSystem& files, const std::string& path, const FileKind& kind,
                   const TemplateLayout& t, const std::string& bytes) {
  const std::vector<TemplateLine> layout = t.lines();
  bool host_file_read = false;
  const std::string name = base_name(path);
  if (kind.explain.host_read != nullptr && upper_ascii(name) == upper_ascii(kind.file)) {
    Remarks remarks;
    host_file_read = kind.explain.host_read(files, path.substr(0, path.size() - name.size()), remarks);
    e.remarks(remarks);
  }
  std::size_t count = 0;
  // The lines zr writes of the kind, as many as are shown.
  const std::size_t full = layout.size();
  const std::vector<std::string> lines = split_lines(bytes, full, true, &count);
  // A file of another length is of another version (a host's own): its
  // constants are its own settings, not faults.
  const bool zrs_length = count == full;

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
  if (count > lines.size()) e.line("!" + not_shown(count - lines.size(), "line more", "lines more"));
  if (!zrs_length) {
    const std::string what = plural(count, "line", "lines") + ": " + std::string(kind.kind) +
                             " as zr writes it has " + std::to_string(full);
    if (host_file_read) {
      e.note(what + "; the host's own, of its own version, may have more, of which zr reads line 29 only");
      e.not_zrs_layout();
    } else {
      e.finding(what);
    }
  }
}

// The explanation of a file of a kind, by what its description is.
struct Explains {
  Explanation& e;
  Platform& os;
  const FileKind& kind;
  const std::string& path;
  const std::string& bytes;
  std::optional<std::size_t> record;

  void operator()(const TextFormat* f) const { explain_text(e, kind, *f, bytes, base_name(path), os.clock.now()); }
  void operator()(const BinaryLayout* b) const { explain_binary(e, *b, bytes, record.value_or(1)); }
  void operator()(const TemplateLayout* t) const { explain_lines(e, os.files, path, kind, *t, bytes); }
  void operator()(const ZrDatLines* z) const { explain_zr_dat(e, *z, bytes); }
  void operator()(const RecordLog* l) const { explain_record_log(e, *l, bytes, record); }
  void operator()(const ErrorLogLayout* l) const { explain_error_log(e, *l, bytes); }
};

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
  const FileKind* kind = nullptr;
  std::string how;
  if (!kind_text.empty()) {
    kind = kind_called(kind_text);
    if (kind == nullptr) {
      os.errors.line("zr: " + kind_text + " is not a kind of file zr reads or writes (zr --help lists them)");
      return 1;
    }
    how = "as given";
  } else {
    const std::vector<const FileKind*> kinds = kinds_named(name);
    if (kinds.empty()) {
      os.errors.line("zr: " + name + " is not the name of a file zr reads or writes; give its kind (zr --help lists "
                     "them): zr --explain FILE KIND");
      return 1;
    }
    // The last of the kinds the name stands for whose full layout the file
    // has (the later version of a host's file), else the last.
    kind = kinds.back();
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it) {
      if (std::visit(Fits{bytes}, (*it)->description)) {
        kind = *it;
        break;
      }
    }
    how = kinds.size() > 1 ? "by its name and its length; give the kind to choose another" : "by its name";
    // A kind "-F" reads in several layouts is told as the reader tells it.
    for (const FileKind* row : kinds) {
      if (row->input.layout == nullptr) continue;
      const TextFormat* layout = row->input.layout(bytes);
      for (const FileKind* k : kinds) {
        if (described_as<TextFormat>(*k) == layout) kind = k;
      }
      how = "by its name and its lines, as -F reads it; give the kind to choose another";
    }
  }

  out.line(os.files.both_paths(path) + ": " + plural(bytes.size(), "byte", "bytes"));
  out.line("explained as " + std::string(kind->kind) + " (" + how + ")");
  out.line_end();
  Explanation e(out, std::string(kind->kind));
  std::visit(Explains{e, os, *kind, path, bytes, record}, kind->description);
  return e.finish();
}

}  // namespace zr
