// The catalogue's rows: every kind of file and what it is made of.
#include "doortypes/catalogue.hpp"

#include "dropfiles/bbsdev_drp.hpp"
#include "dropfiles/bbsinfo_oo.hpp"
#include "dropfiles/callinfo_bbs.hpp"
#include "dropfiles/chain_txt.hpp"
#include "dropfiles/curruser_bbs.hpp"
#include "dropfiles/door32_sys.hpp"
#include "dropfiles/door_sys.hpp"
#include "dropfiles/doorfile_sr.hpp"
#include "dropfiles/dorinfo_def.hpp"
#include "dropfiles/exitinfo_bbs.hpp"
#include "dropfiles/gapbbs_cnf.hpp"
#include "dropfiles/info_bbs.hpp"
#include "dropfiles/opendoor_sys.hpp"
#include "dropfiles/sfdoors_dat.hpp"
#include "dropfiles/tribbs_sys.hpp"
#include "dropfiles/userinfo_txt.hpp"
#include "emulation/messages.hpp"
#include "host/pcboard_dat12.hpp"
#include "host/pcboard_dat14.hpp"
#include "emulation/rbbs_pc_def.hpp"
#include "host/host_writers.hpp"
#include "host/pcboard_sys.hpp"
#include "host/pcboard_dat.hpp"
#include "host/users.hpp"
#include "host/zr_dat.hpp"
#include "services/activity_log.hpp"
#include "services/error_log.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// What a layout's rows are bound to, taken from what the writer is given.
const CallerRecord& source(const WriterInput& in, const CallerRecord*) { return in.caller; }
// The pointer argument is only a tag: its type picks the overload and its null value is never
// read.
const WriterInput& source(const WriterInput& in, const WriterInput*) { return in; }

template <class Source, const BoundLayout<Source>& (*Layout)()>
BinaryLayout binary() {
  // None of these lambdas captures anything, so they convert to the plain function pointers
  // BinaryLayout holds. They can still name Layout because it is a template argument.
  return {Layout().name, Layout().length, [](const Record& r) { return explain_record(Layout(), r); },
          [](const WriterInput& in) {
            return write_record(Layout(), source(in, static_cast<const Source*>(nullptr))).bytes();
          },
          [] { return covers_record(Layout()); }};
}

using C = CallerRecord;
using In = WriterInput;

const BinaryLayout kExitinfoBbs = binary<C, exitinfo_layout>();
const BinaryLayout kGapbbsCnf = binary<In, gapbbs_cnf_layout>();
const BinaryLayout kMessages15 = binary<In, messages15_layout>();
const BinaryLayout kMessages16 = binary<In, messages16_layout>();
const BinaryLayout kPcboardSys12 = binary<C, pcboard_sys12_layout>();
const BinaryLayout kPcboardSys14 = binary<C, pcboard_sys14_layout>();
const BinaryLayout kUsers12 = binary<C, users12_layout>();
const BinaryLayout kUsers14 = binary<C, users14_layout>();

// The activity log's record, which the run's service writes.
const BinaryLayout kActivityRecord{kActivityLogName, activity_record::kLength,
                                   [](const Record& r) { return explain_record(activity_layout(), r); }, nullptr,
                                   [] { return covers_record(activity_layout()); }};
constexpr RecordLog::Column kActivityListing[] = {
    {"date", activity_record::date},
    {"time", activity_record::time},
    {"caller's name", activity_record::caller_name},
    {"door note", activity_record::door_note},
};
// kActivityRecord has a null write, so its row in kKinds holds this RecordLog and not the layout
// itself. Writes then takes its catch-all overload and does not call the null pointer.
const RecordLog kActivityLog{&kActivityRecord, kActivityListing, kNoActivityYet, activity_record_remarks,
                             next_activity_offset};

using S = Shown;
using P = Placement;
using From = CallerSource::From;

// kind, section name, file, shown, description, placement[, host file, how -F reads it, record's offset,
// name under AUNTIE, what it leaves, what an explanation checks besides]
const FileKind kKinds[] = {
    {"BBSDEV.DRP", "BBSDEV.DRP", "BBSDEV.DRP", S::always, &kBbsdevDrpFormat, P::text_file, false,
     {From::drop_file, {}, refuse_bbsdev_drp}, nullptr, {}, nullptr, {{}, bbsdev_drp_remarks}},
    {"BBSINFO.OO", "BBSINFO.OO", "BBSINFO.OO", S::always, &kBbsinfoOoFormat, P::text_file},
    {"CALLINFO.BBS(GEN)", "CALLINFO.BBS(GEN)", "CALLINFO.BBS", S::always, &kCallinfoGenFormat, P::text_file, false,
     {}, nullptr, {}, nullptr, {{}, callinfo_gen_remarks}},
    {"CALLINFO.BBS(WC113)", "CALLINFO.BBS(WC1.13)", "CALLINFO.BBS", S::always, &kCallinfoWc113Format, P::text_file},
    // read in whichever of the three layouts the file is
    {"CALLINFO.BBS(WC2)", "CALLINFO.BBS(WC2.0)", "CALLINFO.BBS", S::always, &kCallinfoWc2Format, P::text_file, false,
     {From::drop_file, {}, nullptr, callinfo_layout}},
    {"CHAIN.TXT", "CHAIN.TXT", "CHAIN.TXT", S::always, &kChainTxtFormat, P::text_file, false, {From::drop_file},
     nullptr, {}, leave_chain_txt_rate},
    {"CURRUSER.BBS", "CURRUSER.BBS", "CURRUSER.BBS", S::always, &kCurruserBbsFormat, P::text_file},
    {"DOOR.SYS", "DOOR.SYS", "DOOR.SYS", S::not_in_doorway, &kDoorSysFormat, P::text_file, false,
     {From::drop_file, {}, refuse_door_sys}, nullptr, {}, nullptr, {{}, door_sys_remarks}},
    // named in lower case as the format asks, shown in upper case like the others
    {"DOOR32.SYS", "DOOR32.SYS", "door32.sys", S::always, &kDoor32SysFormat, P::text_file, false,
     {From::drop_file, {}, refuse_door32_sys}, nullptr, {}, nullptr, {{}, door32_sys_remarks}},
    {"DOORFILE.SR", "DOORFILE.SR", "DOORFILE.SR", S::always, &kDoorfileSrFormat, P::text_file},
    // the name a door opens beside EXITINFO.BBS, whatever the node
    {"DORINFO1.DEF", "DORINFO1.DEF", "DORINFO1.DEF", S::always, &kDorinfo1DefFormat, P::text_file, false, {},
     nullptr, {}, nullptr, {{}, dorinfo_def_remarks}},
    // read as DORINFO1.DEF when the node's own is missing
    {"DORINFOx.DEF", "DORINFOX.DEF", "DORINFO{node}.DEF", S::always, &kDorinfoDefFormat, P::text_file, false,
     {From::drop_file, "DORINFO1.DEF"}, nullptr, {}, nullptr, {{}, dorinfo_def_remarks}},
    // binary: always a whole new file, whatever was there before
    // read with the DORINFO1.DEF beside it, as the board that writes the pair means it
    {"EXITINFO.BBS", "EXITINFO.BBS", "EXITINFO.BBS", S::always, &kExitinfoBbs, P::binary_file, false,
     {From::drop_file, {}, nullptr, nullptr, exitinfo_layout, "DORINFO1.DEF"}},
    {"GAPBBS.CNF", "GAPBBS.CNF", "GAPBBS.CNF", S::always, &kGapbbsCnf, P::record},
    {"INFO.BBS", "INFO.BBS", "INFO.BBS", S::always, &kInfoBbsFormat, P::text_file},
    {"MESSAGES(15)", "MESSAGES(15)", "MESSAGES", S::always, &kMessages15, P::record},
    {"MESSAGES(16)", "MESSAGES(16)", "MESSAGES", S::always, &kMessages16, P::record},
    {"OPENDOOR.SYS", "OPENDOOR.SYS", "OPENDOOR.SYS", S::always, &kOpendoorSysFormat, P::text_file},
    {"PCBOARD.DAT(12)", "PCBOARD.DAT(12)", "PCBOARD.DAT", S::always, &kPcboardDat12Layout, P::text_file, kHostFile},
    // the host's own, read for line 29
    {"PCBOARD.DAT(14)", "PCBOARD.DAT(14)", "PCBOARD.DAT", S::always, &kPcboardDat14Layout, P::text_file, kHostFile,
     {}, nullptr, {}, nullptr, {{}, nullptr, explain_user_directory}},
    {"PCBOARD.SYS(12)", "PCBOARD.SYS(12)", "PCBOARD.SYS", S::not_in_doorway, &kPcboardSys12, P::record, kHostFile},
    {"PCBOARD.SYS(14)", "PCBOARD.SYS(14)", "PCBOARD.SYS", S::not_in_doorway, &kPcboardSys14, P::record, kHostFile,
     {From::host_files}, nullptr, "AUNTIE.SYS", nullptr, {"PCBOARD.SYS"}},
    {"RBBS-PC.DEF(15)", "RBBS-PC.DEF(15)", "RBBS-PC.DEF", S::always, &kRbbsPcDef15Layout, P::text_file},
    {"RBBS-PC.DEF(16)", "RBBS-PC.DEF(16)", "RBBS-PC.DEF", S::always, &kRbbsPcDef16Layout, P::text_file},
    {"SFDOORS.DAT", "SFDOORS.DAT", "SFDOORS.DAT", S::always, &kSfdoorsDatFormat, P::text_file, false,
     {From::drop_file}},
    {"TRIBBS.SYS", "TRIBBS.SYS", "TRIBBS.SYS", S::always, &kTribbsSysFormat, P::text_file, false, {From::drop_file}},
    {"USERINFO.TXT", "USERINFO.TXT", "USERINFO.TXT", S::always, &kUserinfoTxtFormat, P::text_file},
    {"USERS(12)", "USERS(12)", "USERS", S::always, &kUsers12, P::record, kHostFile, {}, users_offset},
    {"USERS(14)", "USERS(14)", "USERS", S::always, &kUsers14, P::record, kHostFile, {}, users_offset, {}, nullptr,
     {"USERS"}},
    // The files zr reads or logs to, written no other way; after every output kind.
    {"ZR.DAT", {}, "ZR.DAT", S::always, &kZrDatLines, P::not_written},
    {kActivityLogName, {}, kActivityLogName, S::always, &kActivityLog, P::not_written},
    {kErrorLogName, {}, kErrorLogName, S::always, &kErrorLogLayout, P::not_written},
};


// The bytes a description makes of what a writer is given.
struct Writes {
  const WriterInput& in;
  std::string operator()(const TextFormat* f) const { return write_text(*f, in); }
  // write is called without a null check, so a BinaryLayout put straight into a row that gets
  // built must have one.
  std::string operator()(const BinaryLayout* b) const { return b->write(in); }
  std::string operator()(const TemplateLayout* t) const { return t->write(in); }
  // The files of the run's own services are written by them.
  template <class Other>
  std::string operator()(const Other*) const {
    // Reached for ZrDatLines, RecordLog and ErrorLogLayout. For the three types above both
    // overloads match equally well, and C++ then prefers the one that is not a template. A type
    // newly added to Description lands here too and yields no bytes until it gets its own
    // overload.
    return {};
  }
};

std::size_t record_length(const FileKind& k) {
  const BinaryLayout* b = described_as<BinaryLayout>(k);
  return b != nullptr ? b->length : 0;
}

}  // namespace

// The rows before the first that is not written.
std::span<const FileKind> output_kinds() {
  static const std::span<const FileKind> kinds = [] {
    std::size_t n = 0;
    while (n < std::size(kKinds) && kKinds[n].placement != Placement::not_written) ++n;
    // The span is a prefix of kKinds, so table order matters: an output row placed after ZR.DAT
    // would be cut off, and find_kind and is_output_kind would not know it.
    return std::span<const FileKind>(kKinds, n);
  }();
  return kinds;
}

std::span<const FileKind> all_kinds() { return kKinds; }

// Looks through the output rows alone, so ZR.DAT gives null. The version in brackets is part of
// the name: USERS(14) is found, while USERS and users(14) are not.
const FileKind* find_kind(std::string_view kind) {
  for (const FileKind& k : output_kinds()) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// Compares addresses, not contents: the format must be the very object a row points to, and a copy
// of it finds nothing. For a binary or template row described_as gives null, which cannot match.
const FileKind* find_kind(const TextFormat& format) {
  for (const FileKind& k : output_kinds()) {
    if (described_as<TextFormat>(k) == &format) return &k;
  }
  return nullptr;
}

bool is_output_kind(std::string_view kind) { return find_kind(kind) != nullptr; }

Output build_file(const FileKind& k, const WriterInput& in) {
  // The type held in the row's description picks the Writes overload. What a writer throws passes
  // straight through, before an Output exists.
  std::string bytes = std::visit(Writes{in}, k.description);
  switch (k.placement) {
    case Placement::binary_file: return Output::binary_file(std::move(bytes));
    case Placement::record:
      // The USERS rows compute their offset from the caller and the record length; the other
      // record rows leave the function null and write at the start of the file.
      return Output::record(k.record_offset != nullptr ? k.record_offset(in.caller, record_length(k)) : 0,
                            std::move(bytes));
    case Placement::text_file:
    // A row that is not written would leave here as an empty text file. output_kinds cuts such
    // rows off, so find_kind does not hand one out.
    case Placement::not_written: break;
  }
  return Output::text(std::move(bytes));
}

// Only PCBOARD.SYS(14) sets auntie_file, so under AUNTIE it becomes AUNTIE.SYS and the other kinds
// keep their names. That name is returned as it stands, before the node mark is handled.
std::string file_name(const FileKind& k, const CallerRecord& caller, std::string_view door_type) {
  if (door_type == "AUNTIE" && !k.auntie_file.empty()) return std::string(k.auntie_file);
  return with_node_mark(k.file, caller.node);
}

// door_type stays at its empty default, so the console shows PCBOARD.SYS even when AUNTIE.SYS is
// what gets written.
std::string shown_name(const FileKind& k, const CallerRecord& caller) { return upper_ascii(file_name(k, caller)); }

// PCBOARD.SYS(14) has its bracket at index 11, so 11 characters are kept; with no bracket find
// gives npos and substr keeps the whole name. Dropping the version causes no clash for "-F",
// because only one of the three CALLINFO.BBS rows has an input source.
std::string input_name(const FileKind& k) { return upper_ascii(k.kind.substr(0, k.kind.find('('))); }

std::vector<const FileKind*> input_kinds() {
  std::vector<const FileKind*> kinds;
  // One pass over the table for each source puts the host files row first, although it stands well
  // down in kKinds. Rows with From::none match neither pass.
  for (const From from : {From::host_files, From::drop_file}) {
    for (const FileKind& k : kKinds) {
      if (k.input.from == from) kinds.push_back(&k);
    }
  }
  return kinds;
}

InputKind input_of(const FileKind& k) {
  if (k.input.from == From::host_files) return {input_name(k), nullptr, {}, {}};
  // Boards write their files under DOS names, in upper case ("DOOR32.SYS").
  std::string file = upper_ascii(k.file);
  // Upper-casing has also changed the node mark, so DORINFO{node}.DEF is now DORINFO{NODE}.DEF.
  // The mark, 6 characters with its braces, is put back in the lower-case spelling the table uses.
  if (const auto mark = file.find("{NODE}"); mark != std::string::npos) file.replace(mark, 6, "{node}");
  // A companion must be an output kind. A name find_kind does not know gives null here, and the
  // kind is then read as if it had no companion, without an error.
  const FileKind* companion = k.input.companion.empty() ? nullptr : find_kind(k.input.companion);
  // The values are positional and must follow the order of InputKind's members. For EXITINFO.BBS
  // the format is null, since its description is a binary layout, and the record function is set
  // instead.
  return {input_name(k),
          described_as<TextFormat>(k),
          file,
          k.input.fallback,
          k.input.refuse,
          k.input.layout,
          k.input.record,
          companion != nullptr ? companion->file : std::string_view(),
          companion != nullptr ? described_as<TextFormat>(*companion) : nullptr};
}

InputKind input_kind(std::string_view kind) {
  const std::vector<const FileKind*> kinds = input_kinds();
  const std::string wanted = upper_ascii(kind);
  for (const FileKind* k : kinds) {
    // An empty kind takes the host files row without comparing names. Otherwise both sides are in
    // upper case, so -Fdoor.sys finds DOOR.SYS; PCBOARD.SYS(14) is refused, because input_name
    // carries no version.
    if (kind.empty() ? k->input.from == From::host_files : input_name(*k) == wanted) return input_of(*k);
  }
  // Reached only when nothing matched. The separator is left out while the list is still empty, so
  // it starts with PCBOARD.SYS.
  std::string names;
  for (const FileKind* k : kinds) names += (names.empty() ? "" : ", ") + input_name(*k);
  throw Failure::with_message("Unrecognized Input Format")
      .explained("-F" + std::string(kind) + " names no kind zr reads the caller from; -F takes " + names);
}

}  // namespace zr
