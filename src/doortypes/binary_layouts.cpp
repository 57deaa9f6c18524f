/*
 * Wraps each layout function in a row of plain function pointers, so code can explain, write or
 * check a record without knowing whether its fields are bound to the caller or to the whole writer
 * input. The table is built on first use and lives until the program ends, so the spans and
 * pointers handed out stay valid.
 */
#include "doortypes/binary_layouts.hpp"

#include "dropfiles/exitinfo_bbs.hpp"
#include "dropfiles/gapbbs_cnf.hpp"
#include "emulation/messages.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"

namespace zr {

namespace {

// What a layout's rows are bound to, taken from what the writer is given.
const CallerRecord& source(const WriterInput& in, const CallerRecord*) { return in.caller; }
const WriterInput& source(const WriterInput& in, const WriterInput*) { return in; }

template <class Source, const BoundLayout<Source>& (*Layout)()>
BinaryLayout entry() {
  // The lambdas capture nothing, which lets them convert to function pointers; Layout is a
  // template argument, so each layout gets its own set.
  return {Layout().name, Layout().length, [](const Record& r) { return explain_record(Layout(), r); },
          [](const WriterInput& in) { return write_record(Layout(), source(in, static_cast<const Source*>(nullptr))).bytes(); },
          [] { return covers_record(Layout()); }};
}

using C = CallerRecord;
using In = WriterInput;

const std::vector<BinaryLayout>& table() {
  static const std::vector<BinaryLayout> layouts = {
      entry<C, exitinfo_layout>(),      entry<In, gapbbs_cnf_layout>(),   entry<In, messages15_layout>(),
      entry<In, messages16_layout>(),   entry<C, pcboard_sys12_layout>(), entry<C, pcboard_sys14_layout>(),
      entry<C, users12_layout>(),       entry<C, users14_layout>(),
  };
  return layouts;
}

}  // namespace

std::span<const BinaryLayout> binary_layouts() { return table(); }

const BinaryLayout* find_binary_layout(std::string_view kind) {
  for (const BinaryLayout& l : table()) {
    if (l.kind == kind) return &l;
  }
  return nullptr;
}

}  // namespace zr
