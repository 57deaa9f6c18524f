#include "doortypes/dispatch.hpp"

#include <algorithm>

#include "doortypes/catalogue.hpp"
#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// The host system's own files are never written into a folder the run read
// a host file from: with no output folder given, the output path is the
// input path, and PCB14 would replace the live PCBOARD.SYS, USERS and
// PCBOARD.DAT. The file system tells the folders apart by what they are, not
// by how they are spelled, so another case, drive letter, link or bind mount
// of the same folder is caught too. AUNTIE.SYS is not a host file.
void refuse_host_folder(RunContext& ctx, const std::string& kind, const std::string& output_path) {
  const FileKind* w = find_kind(kind);
  if (w == nullptr || !w->host_file) return;
  const std::string name = file_name(*w, ctx.caller, ctx.settings.door_type);
  if (name != w->file) return;
  try {
    ctx.os.files.refuse_read_folder(output_path + name);
  } catch (Failure& failure) {
    failure.reworded(std::string(w->kind) + " would write " + name + " over the board's own in " +
                     ctx.os.files.both_paths(output_path) + "; give the door's folder as the output path or in QVXOUT");
    throw;
  }
}

// The plain words for a kind no writer answers: the door type, or the
// doorway kind on line 8 of ZR.DAT.
std::string unknown_kind(const std::string& kind, bool doorway) {
  if (!doorway) return kind + " is not a door type (zr --help lists them)";
  if (kind.empty()) return "line 8 of ZR.DAT is empty; it names the doorway file's output kind (zr --help lists them)";
  return "line 8 of ZR.DAT, \"" + kind + "\", is not an output kind; kinds are spelled as zr --help lists them";
}

// A folder's path as a native door opens it: the host path, ending in '/';
// an empty path, the current folder, stays empty.
std::string host_folder(FileSystem& files, const std::string& path) {
  if (path.empty()) return path;
  std::string host = files.host_path(path);
  if (host.empty() || host.back() != '/') host += '/';
  return host;
}

// A DOS name has at most eight characters before its dot: a node of 36 or
// more names a DORINFO file no DOS door can open. The file is written all
// the same (a door that asks for that name finds it); the sysop is told.
void warn_of_long_name(RunContext& ctx, const std::string& name) {
  if (std::min(name.find('.'), name.size()) <= 8) return;
  const std::string warning = "node " + ctx.caller.node + " gives " + name + ", a name no DOS door can open";
  std::vector<std::string>& warnings = ctx.settings.warnings;
  if (std::find(warnings.begin(), warnings.end(), warning) == warnings.end()) warnings.push_back(warning);
}

// Section name, name on the console, build, write: one output kind.
void write_kind(RunContext& ctx, const std::string& kind, const std::string& output_path, bool listing,
                bool doorway = false) {
  const FileKind* w = find_kind(kind);
  if (w == nullptr) throw Failure::with_message("Unrecognized File Format").explained(unknown_kind(kind, doorway));

  ctx.section = std::string(w->section);
  // The name is shown once the writer has settled its values: a rate that
  // stops the run ("Undefined Baud Rate") leaves no name on the line.
  HostFolders folders;
  if (ctx.settings.native) {
    folders = {host_folder(ctx.os.files, output_path), host_folder(ctx.os.files, ctx.settings.input_path)};
  }
  const WriterInput input{ctx.caller, ctx.settings, output_path, ctx.os.clock.now(),
                          ctx.settings.native ? &folders : nullptr};
  Output out = build_file(*w, input);
  if (w->leaves != nullptr) w->leaves(ctx.caller);
  const std::string name = file_name(*w, ctx.caller, ctx.settings.door_type);
  warn_of_long_name(ctx, name);
  if (w->shown == Shown::always || listing) {
    ctx.os.console.print(shown_name(*w, ctx.caller));
  }

  std::string path = output_path + name;
  if (names_in_lower_case(ctx.settings)) {
    // Doors on case-sensitive systems look for lower-case names. The file's
    // own name only: the path before it stays as held. A copy in another
    // case takes the name first, so a record file keeps its other records
    // and no earlier caller's file stays beside the new one.
    path = output_path + lower_ascii(name);
    ctx.os.files.rename_to_case(path, out.mode == Output::Mode::replace ? FileSystem::WriteKind::replace
                                                                        : FileSystem::WriteKind::update);
  }
  if (out.mode == Output::Mode::replace) {
    ctx.os.files.write(path, out.bytes);
  } else {
    ctx.os.files.write_at(path, out.offset, out.bytes);
  }
}

}  // namespace

void dispatch(RunContext& ctx, const Selection& selection) {
  for (const std::string& kind : selection.kinds) refuse_host_folder(ctx, kind, selection.output_path);
  bool first = true;
  for (const std::string& kind : selection.kinds) {
    if (!first) ctx.os.console.print(", ");
    first = false;
    // A kind that is not the door type itself came from the table, or, for
    // DOORWAY, from line 8 of ZR.DAT.
    write_kind(ctx, kind, selection.output_path, /*listing=*/true, /*doorway=*/kind != ctx.settings.door_type);
  }
  if (ctx.settings.doorway_requested == YesNo::yes) {
    ctx.settings.doorway_requested = YesNo::no;
    // The listing flag is "N": no separator, and some writers show no name.
    refuse_host_folder(ctx, ctx.caller.config.doorway_kind, ctx.caller.config.doorway_path);
    write_kind(ctx, ctx.caller.config.doorway_kind, ctx.caller.config.doorway_path, /*listing=*/false,
               /*doorway=*/true);
  }
}

}  // namespace zr
