/*
 * Prints the help screen, taking kinds, door types, options and variables from the tables that
 * describe them, while the prose on usage, starting the door and exit codes is literal text.
 * show_help writes straight to the console from top to bottom and keeps no state. Lists of varying
 * length are wrapped by hand at 80 columns, each with its own indent. The literal parts have to be
 * kept in step by hand with the code they describe.
 */
#include "run/help.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "doortypes/door_types.hpp"
#include "doortypes/catalogue.hpp"
#include "run/command_line.hpp"
#include "caller/run_context.hpp"
#include "run/sysop_text.hpp"
#include "textio/text.hpp"

namespace zr {

namespace {

// name, meaning
constexpr VariableHelp kVariables[] = {
    {"QVXIN", "input path when the command line names none"},
    {"QVXOUT", "output path when the command line names none (else QVXIN)"},
    {"QVXERR", "folder of the error log ERRORS.QVX (else the path named last)"},
    {"QVXDRIVES", "DOS drives onto host folders: C=/srv/bbs/c;D=/mnt/d"},
    {"QVXPORTS", "serial devices of COM1-COM4: COM2=/dev/ttyUSB0 (COM2= for none)"},
    {"QVXCASE", "lower: the files written get lower-case names (door.sys)"},
    {"QVXNATIVE", "Y: a door of this machine: lower-case names, COM0:STDIO, host paths"},
    {"QVXSYSPW", "the sysop password of GAPBBS.CNF and PCBOARD.DAT (never shown)"},
    {"QVXQUIET", "Y: a run shows nothing on standard output (errors, logs as usual)"},
    {"QVXCONF", "the configuration file (else /etc/pelorix/zr.conf); empty: none"},
    {"QVXKEEP", "Y: --run leaves the door's files in place once it has ended"},
    {"NO_COLOR", "set: no colours on the terminal"},
};

// The name a writer's file takes, the node shown as <node>.
std::string file_of(const FileKind& w, std::string_view door_type = {}) {
  // Only the node is filled in, since the help has no real caller; a file name that depends on the
  // node then shows the mark in its place.
  CallerRecord caller;
  caller.node = "<node>";
  return file_name(w, caller, door_type);
}

// A column of the help's tables: padded, then one blank.
std::string column(std::string_view text, std::size_t width) { return padded(text, width) + ' '; }

}  // namespace

// The whole tail must be the one word: " -h " asks for help, "-h DOOR32" does not. Only blanks are
// trimmed, so a tab keeps the word from matching.
bool asks_for_help(std::string_view tail) {
  while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
  while (!tail.empty() && tail.back() == ' ') tail.remove_suffix(1);
  // The upper-case copy lets one comparison serve every spelling, so the words compared below must
  // be in upper case.
  const std::string word = upper_ascii(std::string(tail));
  return word == "--HELP" || word == "-H" || word == "-?" || word == "/?";
}

std::span<const VariableHelp> environment_variables() { return kVariables; }

void show_help(Console& con) {
  con.line(std::string(kTitle) + " (zr): the drop files a door expects, from the board's own files");
  con.line_end();
  con.line("Usage:");
  con.line("  zr DOORTYPE [INPUT] [OUTPUT] [options]");
  con.line("      read the board's files and write the files of the door type");
  con.line("  zr --check DOORTYPE [INPUT] [OUTPUT] [options]");
  con.line("      every check of that run, one line each, writing nothing");
  con.line("  zr --run DOORTYPE [INPUT] [OUTPUT] [options] -- PROGRAM [ARGS...]");
  con.line("      that run, then the door started on the channel its files name;");
  con.line("      ARGS as given, {file} {dir} {node} filled in (see Starting the door)");
  con.line("  zr --check --run ... -- PROGRAM [ARGS...]");
  con.line("      the checks, whether PROGRAM can be started, and the door's channel");
  con.line("  zr --explain FILE [KIND] [--record N]");
  con.line("      each line or field of a file zr reads or writes, then its faults;");
  // The kinds of the catalogue that are not output kinds, in its order.
  std::string others;
  const std::span<const FileKind> all = all_kinds();
  // Starting at output_kinds().size() relies on the catalogue listing the output kinds first. The
  // last name is joined with "or", the others with a comma: three further kinds A, B and C give ",
  // A, B or C".
  for (std::size_t k = output_kinds().size(); k < all.size(); ++k) {
    others += (k + 1 == all.size() ? " or " : ", ") + std::string(all[k].kind);
  }
  con.line("      KIND an output kind" + others);
  con.line("  zr --init                     a configuration file of every key, commented");
  con.line("  zr --help   (or -h, -?, /?)   this text");
  con.line("  zr --version                  the title");
  con.line("  zr                            the short usage screen (exit code 1)");
  con.line_end();
  con.line("  INPUT   folder of ZR.DAT, PCBOARD.SYS, PCBOARD.DAT, ACTIVITY.QVX (else QVXIN)");
  con.line("  OUTPUT  folder the door's files go into (else QVXOUT, else QVXIN)");
  con.line("  Paths are DOS texts (C:\\PCB\\). The command line is read in upper case;");
  con.line("  its arguments are separated by single blanks, and two blanks end it.");
  con.line_end();

  con.line("Options:");
  for (const OptionHelp& o : command_line_options()) con.line("  " + column(o.form, 12) + std::string(o.meaning));
  // The kinds -F reads, as many to a line as 80 columns take.
  std::string kinds = "  " + column("", 12) + "-F kinds:";
  for (const FileKind* k : input_kinds()) {
    // Kinds that are not read from a drop file are left out of this list.
    if (k->input.from != CallerSource::From::drop_file) continue;
    const std::string item = " " + input_name(*k) + ",";
    // The item's comma is counted too, so a line holds at most 80 columns even when it ends in
    // one. The new line starts with blanks as wide as the label, which keeps the names aligned.
    if (kinds.size() + item.size() > 80) {
      con.line(kinds);
      kinds = "  " + column("", 12) + "         ";
    }
    kinds += item;
  }
  // Each item brought its own comma; the last one becomes a semicolon because the sentence goes on
  // in the next line.
  kinds.back() = ';';
  con.line(kinds);
  // Takes the first input kind as the name for the host's own files, so that kind must stay at the
  // head of input_kinds(), and the list must not be empty.
  con.line("  " + column("", 12) + "-F" + input_name(*input_kinds().front()) +
           " or none: the host's PCBOARD.SYS, PCBOARD.DAT, USERS");
  con.line_end();

  con.line("Door types (keyword, shown as, files written in order):");
  // Columns as wide as their longest entry and two blanks, so that no name
  // runs into the next column; files that pass 80 columns go on below.
  std::size_t keyword_width = 0, shown_width = 0;
  // The extra 1 here and the blank that column adds make the gap of two: a longest keyword of 8
  // gives a width of 9 and a column of 10. Both widths must be known before the first row is
  // printed, hence two passes over the door types.
  for (const DoorType& t : all_door_types()) {
    keyword_width = std::max(keyword_width, t.keyword.size() + 1);
    shown_width = std::max(shown_width, t.shown.size() + 1);
  }
  for (const DoorType& t : all_door_types()) {
    std::string files;
    // The doorway's file is chosen by ZR.DAT at run time, so the table can only say where the
    // choice is made.
    if (t.to_doorway) files = "ZR.DAT line 8's kind in line 7's folder";
    for (std::string_view kind : t.kinds) {
      // An empty slot, or a kind the catalogue does not know, adds neither a name nor a comma.
      const FileKind* w = kind.empty() ? nullptr : find_kind(kind);
      if (w == nullptr) continue;
      if (!files.empty()) files += ", ";
      // The door type is passed along because the name of a file may depend on it, unlike in the
      // list of output kinds, which calls file_of with the kind alone.
      files += file_of(*w, t.keyword);
    }
    // The sum repeats the layout of the row's start: two blanks, then each column with its closing
    // blank. A change to one must be made to the other, or continued lines no longer stand under
    // the files column.
    const std::string indent(2 + keyword_width + 1 + shown_width + 1, ' ');
    std::string line = "  " + column(t.keyword, keyword_width) + column(t.shown, shown_width);
    bool first = true;
    // Breaks only at blanks, so a file name stays whole with its comma. When no blank is left the
    // word runs to the end and the next position lies past it, which ends the loop; a type without
    // files skips the loop and prints its two columns alone.
    for (std::size_t at = 0; at < files.size();) {
      const std::size_t blank = std::min(files.find(' ', at), files.size());
      const std::string word = files.substr(at, blank - at);
      // The first word on a line is placed whatever its length, since moving it down would gain no
      // room and would leave an empty line behind.
      if (!first && line.size() + 1 + word.size() > 80) {
        con.line(line);
        line = indent;
        // The indent already ends in a blank, so the next word must not add one.
        first = true;
      }
      line += (first ? "" : " ") + word;
      first = false;
      at = blank + 1;
    }
    con.line(line);
  }
  con.line("  and every output kind below, which writes that one file.");
  con.line_end();

  con.line("Output kinds (as a door type, as line 8 of ZR.DAT; the file each writes):");
  for (const FileKind& w : output_kinds()) con.line("  " + column(w.kind, 20) + file_of(w));
  con.line_end();

  con.line("Environment:");
  for (const VariableHelp& v : environment_variables()) con.line("  " + column(v.name, 10) + std::string(v.meaning));
  con.line_end();

  con.line("Starting the door (--run):");
  // Literal text about what DoorLaunch and the code that runs the door do; a change to the
  // channels or to the way a door is ended has to be repeated here.
  con.line("  The door runs in the output folder, in a process group of its own, with");
  con.line("  zr's standard streams and at most the one descriptor its files name:");
  con.line("  a local call         zr's own standard input and output");
  con.line("  a caller on stdio    DOOR32.SYS: a loopback TCP socket zr bridges to its");
  con.line("                       standard I/O; other files: standard I/O inherited");
  con.line("  a caller's socket    inherited as the drop file read names it");
  con.line("  -C<host>:<port>      zr connects to the board's port; the door inherits it");
  con.line("  a serial line        DOOR32.SYS: zr opens the QVXPORTS device for the door");
  con.line("  At the end of the caller's time, when the caller hangs up, or on SIGTERM,");
  con.line("  SIGINT or SIGHUP to zr, the door's group gets SIGHUP (or that signal), then");
  con.line("  SIGKILL 10 s later; zr exits with the door's code (128+n after signal n).");
  con.line_end();

  con.line("Exit codes:");
  con.line("  0  the files were written; --check: the run would succeed; --explain: a");
  con.line("     sound file in the full layout zr writes");
  con.line("  1  a failure (a box on the console, a line in ERRORS.QVX and a \"zr: \" line");
  con.line("     on standard error; do not start the door), the usage screen; --check:");
  con.line("     the run would fail; --explain: the file has findings; --run: a failed");
  con.line("     conversion, or no program after \"--\" (nothing started)");
  // These two codes come from start_error_code, which launch.cpp also uses to choose between "not
  // found" and "not executable".
  con.line("  126, 127  --run: the program is not executable, or not found");
  con.line("  else      --run: the door's own exit code");
}

}  // namespace zr
