#pragma once
// The catalogue: one row per kind of file, the one place a kind exists. A
// row names the kind and its file, says what the failure report and the
// console call it, holds its description (text rows, a binary layout or a
// template), where its bytes go, whether it is a host system's own file,
// how "-F" reads the caller from it and what an explanation checks beyond
// its description. Writing, "-F", --explain, --help and --check all walk
// these rows; no code outside a kind's own file asks for a kind by name.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "writer/writer.hpp"
#include "dropfiles/input_kinds.hpp"
#include "dropfiles/text_format.hpp"
#include "writer/template_lines.hpp"
#include "host/zr_dat.hpp"
#include "platform/files.hpp"
#include "services/error_log.hpp"
#include "textio/record.hpp"
#include "textio/remarks.hpp"

namespace zr {

// When the writer shows its file name on the console line of names.
enum class Shown {
  always,          // also while the doorway file is written
  not_in_doorway,  // only for the door type's own kinds
};

// A binary record's layout, whatever the record is bound to: what the
// writer makes of what it is given, and what an explanation shows of a
// record's bytes, field by field.
struct BinaryLayout {
  std::string_view kind;  // the kind it answers, or the file it describes
  std::size_t length;     // bytes in its record
  // Each field of a record's bytes, by offset, with its label and value.
  std::vector<ExplainedField> (*explain)(const Record& record);
  // The record the layout makes of what a writer is given; none for a
  // record the run writes through its own service (ACTIVITY.QVX).
  std::string (*write)(const WriterInput& in);
  // Whether its fields cover the record in order, each as wide as its encoding.
  bool (*covers)();
};

// A log of records, one added by each run that asks for it (ACTIVITY.QVX):
// its record's layout and what an explanation lists and checks of it.
struct RecordLog {
  const BinaryLayout* record;
  // The fields every record shows on its line of the listing, in order.
  struct Column {
    std::string_view heading;
    Field field;
  };
  std::span<const Column> listing;
  std::string_view none_yet;  // the note for a log with no record
  // What a whole record holds that is not of its fields' forms.
  Remarks (*remarks)(std::string_view record, std::size_t number);
  // Where the next record goes in a log of `length` bytes.
  std::uint64_t (*next_offset)(std::uint64_t length);
};

// ZR.DAT's lines, each with its label, what it fills and what it must hold.
using ZrDatLines = std::array<ZrDatLine, 8>;

// What a kind's file is made of.
using Description = std::variant<const TextFormat*, const BinaryLayout*, const TemplateLayout*, const ZrDatLines*,
                                 const RecordLog*, const ErrorLogLayout*>;

// Where a written file's bytes go.
enum class Placement {
  not_written,  // a file zr reads, or one a service of the run writes (its logs)
  text_file,    // a text file created or replaced whole
  binary_file,  // a binary file created or replaced whole, whatever was there
  record,       // one record written in place into a file opened for update
};

// How "-F" reads the caller from a kind's file.
struct CallerSource {
  enum class From {
    none,        // not read: "-F" does not take the kind
    host_files,  // the host's own files: this one with PCBOARD.DAT and USERS (what a run with no -F reads)
    drop_file,   // the file alone, through its text rows
  };
  From from = From::none;
  std::string_view fallback = {};  // read when the kind's file is missing; empty: none
  // What the format refuses once its rows are read, beyond a file too short
  // for it (raises the failure); none: nothing more.
  void (*refuse)(const TextRead& read, const ReadState& state) = nullptr;
  // The one of several layouts of the file a file's bytes are in (the three
  // CALLINFO.BBS); none: the kind's own.
  const TextFormat* (*layout)(std::string_view bytes) = nullptr;
  // A binary file's record, read through its layout; none: text rows.
  const BoundLayout<CallerRecord>& (*record)() = nullptr;
  // The kind of the file beside it read too when present, whose values win.
  std::string_view companion = {};
};

// What an explanation checks of a kind's file beyond its description.
struct ExplainChecks {
  // The name --explain KIND also takes for the kind: the host's own file
  // as zr reads it ("PCBOARD.SYS", "USERS"); empty: none.
  std::string_view also_called = {};
  // Of a text file: what its rows as read and its name hold that doors
  // trip over.
  void (*text)(const TextRead& read, std::string_view name, Remarks& remarks) = nullptr;
  // Of the host's own file under the kind's name, in `folder`: what zr
  // reads of it. True when it was read: the file is then the host's, of
  // its own version, not one zr wrote.
  bool (*host_read)(FileSystem& files, const std::string& folder, Remarks& remarks) = nullptr;
};

struct FileKind {
  std::string_view kind;     // as a door type, line 8 of ZR.DAT and --explain name it, compared exactly
  std::string_view section;  // the section name the failure report shows while it is written
  std::string_view file;     // the name in its folder; "{node}" stands for the node's mark
  Shown shown;               // when the console's line of names shows it
  Description description;
  Placement placement;
  bool host_file = false;  // a host system's own file (PCBOARD.SYS, USERS, PCBOARD.DAT)
  CallerSource input = {};
  // A record's offset in its file, from the caller and the record's length;
  // none: offset 0.
  std::uint64_t (*record_offset)(const CallerRecord& caller, std::size_t record_length) = nullptr;
  std::string_view auntie_file = {};  // the file's name under the door type AUNTIE
  // What the file, once built, leaves in the caller record for the writers
  // after it (the dispatch applies it); none for most.
  void (*leaves)(CallerRecord&) = nullptr;
  ExplainChecks explain = {};
};

inline constexpr bool kHostFile = true;

// Every output kind, in table order.
std::span<const FileKind> output_kinds();

// Every row: the output kinds, then the files zr reads or logs to and
// writes no other way (ZR.DAT, ACTIVITY.QVX, ERRORS.QVX).
std::span<const FileKind> all_kinds();

// The output kind whose name equals `kind`, or none.
const FileKind* find_kind(std::string_view kind);

// The output kind a text layout describes, or none.
const FileKind* find_kind(const TextFormat& format);

// Whether `kind` names an output kind.
bool is_output_kind(std::string_view kind);

// The bytes of a kind's file, and where they go, for what a writer is
// given. Raises what its description raises (UndefinedBaudRate, a value
// its encoding cannot hold).
Output build_file(const FileKind& kind, const WriterInput& in);

// The name the kind's file takes in the output path; `door_type` matters
// only to a kind named otherwise for AUNTIE.
std::string file_name(const FileKind& kind, const CallerRecord& caller, std::string_view door_type = {});

// The name printed on the console line of names: the file's name in upper
// case, whatever the door type.
std::string shown_name(const FileKind& kind, const CallerRecord& caller);

// The name "-F" gives a kind the caller is read from: the kind in upper
// case, without the version in brackets ("DORINFOX.DEF", "PCBOARD.SYS").
std::string input_name(const FileKind& kind);

// The kinds "-F" takes, in the order its help lists them: the host's
// files first (what a run with no -F reads), then each drop file.
std::vector<const FileKind*> input_kinds();

// What the reader is given for "-F<kind>" ("-F" with no kind, or none, is
// the host's files); any other kind raises "Unrecognized Input Format".
InputKind input_kind(std::string_view kind);

// What the reader is given for a kind of `input_kinds()`.
InputKind input_of(const FileKind& kind);

// A kind's description when it is of the type asked for, or none.
template <class Type>
const Type* described_as(const FileKind& kind) {
  const Type* const* d = std::get_if<const Type*>(&kind.description);
  return d != nullptr ? *d : nullptr;
}

}  // namespace zr
