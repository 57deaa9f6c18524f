#include "doortypes/dispatch.hpp"

#include "doortypes/writer.hpp"
#include "platform/failure.hpp"

namespace zr {

namespace {

// Section name, name on the console, build, write: one output kind.
void write_kind(RunContext& ctx, const std::string& kind, const std::string& output_path, bool listing) {
  const Writer* w = find_writer(kind);
  if (w == nullptr) throw Failure::with_message("Unrecognized File Format");

  ctx.section = std::string(w->section);
  const std::string name = file_name(*w, ctx.caller);
  // Built before its name is shown: a writer that stops on its own checks
  // (an undefined rate, an empty path) stops before the name appears.
  WriterInput input{ctx.caller, ctx.settings, output_path, ctx.os.clock.now(), ctx.os.env};
  Output out = w->build(input);
  if (w->shown == Shown::always || (w->shown == Shown::not_in_doorway && listing)) ctx.os.console.print(name);

  const std::string path = output_path + name;
  if (out.mode == Output::Mode::replace) {
    ctx.os.files.write(path, out.bytes);
  } else {
    ctx.os.files.write_at(path, out.offset, out.bytes);
  }
}

}  // namespace

void dispatch(RunContext& ctx, const Selection& selection) {
  bool first = true;
  for (const std::string& kind : selection.kinds) {
    if (!first) ctx.os.console.print(", ");
    first = false;
    write_kind(ctx, kind, selection.output_path, /*listing=*/true);
  }
  if (ctx.settings.doorway_requested == "Y") {
    ctx.settings.doorway_requested = "N";
    // The listing flag is "N": no separator, and some writers show no name.
    write_kind(ctx, ctx.caller.config.doorway_kind, ctx.caller.config.doorway_path, /*listing=*/false);
  }
}

}  // namespace zr
