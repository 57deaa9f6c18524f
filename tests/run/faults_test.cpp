// Faults end to end: whatever a sysop's machine throws at a run, it ends in
// the failure box, one error log line with the right error number and
// section, exit code 1, and nothing else changed. On the real file system
// where the fault can be made (a full disk, a missing folder, a folder where
// a file should be, a name too long, a link at an output name, a pipe or a
// device at a host file's name); in
// memory where it cannot, since the tests run as root (a read-only or
// unreadable file, a device error). The writer cases run for every writer
// of the catalogue.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>

#include "doortypes/catalogue.hpp"
#include "textio/failure.hpp"
#include "platform/interrupt.hpp"
#include "platform/posix_files.hpp"
#include "run/failure_report.hpp"
#include "run/run.hpp"
#include "support/fakes.hpp"
#include "support/harness.hpp"
#include "support/memory_run.hpp"
#include "support/callers.hpp"
#include "support/snapshots.hpp"
#include "support/writer_call.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::MemoryFiles;
using test::read_file;
using test::TempDir;
using test::write_file;

std::string message_for(int number, const std::string& section) {
  return failure_message(Failure(number), section);
}

// The box with the message centred in its middle row, then the closing.
void expect_failure_box(const std::string& screen, const std::string& message) {
  const Centring c = centre_in_box(message.size());
  const std::string box = "\xDA" + std::string(78, '\xC4') + "\xBF\n" + "\xB3" +
                          "    An Error Has Occured... An Error Has Occured... An Error Has Occured...   " +
                          "\xB3\n" + "\xB3" + std::string(static_cast<std::size_t>(c.before), ' ') + message +
                          std::string(static_cast<std::size_t>(c.after), ' ') + "\xB3\n" + "\xC0" +
                          std::string(78, '\xC4') + "\xD9\n";
  const auto at = screen.find(box);
  EXPECT_NE(at, std::string::npos) << "no box for \"" << message << "\" in\n" << screen;
  EXPECT_NE(screen.find("-*-", at == std::string::npos ? 0 : at), std::string::npos) << "no closing after the box";
}

std::string log_line(const std::string& message) { return "12-22-2026  20:17:05  " + message + "\r\n"; }

// A line with every mark ("{dos}", "{c}", ...) replaced by its text.
std::string filled(std::string line, std::initializer_list<std::pair<std::string, std::string>> marks) {
  for (const auto& [mark, text] : marks) {
    for (auto at = line.find(mark); at != std::string::npos; at = line.find(mark, at + text.size())) {
      line.replace(at, mark.size(), text);
    }
  }
  return line;
}

// A sysop's line with "{dos}" and "{host}" filled in.
std::string sysop_line(const std::string& line, const std::string& dos, const std::string& host = {}) {
  return filled(line, {{"{dos}", dos}, {"{host}", host}});
}

// zr --check on a command line: its checklist on `screen`, exit code 1, a
// FAIL line that holds `fix` (the sysop's line of the real run, "zr: "
// left off, when the check meets the fault as the run does).
template <class Run>
void expect_check_fails(Run& run, const std::string& tail, const std::string& fix) {
  EXPECT_EQ(run.command(test::check_args(tail)), 1) << run.screen;
  bool found = false;
  for (std::size_t pos = 0, end; (end = run.screen.find('\n', pos)) != std::string::npos; pos = end + 1) {
    const std::string line = run.screen.substr(pos, end - pos);
    if (line.rfind("FAIL  ", 0) == 0 && line.find(fix) != std::string::npos) found = true;
  }
  EXPECT_TRUE(found) << "no FAIL line with \"" << fix << "\" in\n" << run.screen;
  EXPECT_NE(run.screen.find("\nThe run would fail: "), std::string::npos);
  EXPECT_TRUE(run.errors.empty());
}

std::string without_prefix(const std::string& error_line) { return error_line.substr(4); }  // "zr: "

// The writers of the table, each with the door type that runs it first and
// the name of its file for the sample caller (node 1).
struct WriterCase {
  const FileKind* writer;
  std::string door_type;
  std::string file;
};
std::vector<WriterCase> writer_cases() {
  std::vector<WriterCase> cases;
  CallerRecord caller;
  caller.node = "1";
  for (const FileKind& w : output_kinds()) {
    std::string door_type = test::door_type_for(w);
    if (door_type.empty()) {
      ADD_FAILURE() << "no door type runs " << w.kind << " first";
      continue;
    }
    cases.push_back({&w, door_type, file_name(w, caller)});
  }
  return cases;
}

// ---- on the real file system

// The sample BBS on drive C, the output folder D, the error log in E.
struct RealRun : ::testing::Test {
  TempDir c, d, e;
  test::InProcessRun run;
  void SetUp() override {
    test::make_sample_bbs(c.path());
    run.env.set("QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string() + ";E=" + e.path().string());
    run.env.set("QVXIN", "C:\\PCB");
    run.env.set("QVXOUT", "D:\\");
    run.env.set("QVXERR", "E:\\");
  }
  // The sample BBS made afresh, the output and log folders emptied, the
  // environment as at the start.
  void fresh_folders() {
    for (const TempDir* t : {&c, &d, &e}) {
      for (const auto& entry : fs::directory_iterator(t->path())) fs::remove_all(entry.path());
    }
    SetUp();
  }
};

TEST_F(RealRun, EveryWriterMeetsAMissingFolderAFolderAndALongName) {
  struct Fault {
    const char* what;
    int number;
    std::string output_path;
    void (*setup)(const fs::path& output_folder, const std::string& file);
    const char* error_line;  // on standard error
  } faults[] = {
      {"an output folder that does not exist", err::path_not_found, "D:\\NOWHERE\\",
       [](const fs::path&, const std::string&) {},
       "zr: cannot open {dos} ({host}): no such folder; check the output path or QVXOUT"},
      {"a folder where the file should be", err::path_access, "D:\\",
       [](const fs::path& out, const std::string& file) { fs::create_directory(out / file); },
       "zr: cannot open {dos} ({host}): it is a folder, not a file; remove or rename what stands in its place"},
      {"a folder name longer than 255", err::bad_file_name, "D:\\" + std::string(300, 'N') + "\\",
       [](const fs::path&, const std::string&) {},
       "zr: cannot open {dos} ({host}): a name in the path is too long; shorten the path or fix its name"},
  };
  for (const WriterCase& w : writer_cases()) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(w.writer->kind) + ", " + f.what);
      f.setup(d.path(), w.file);
      const test::Snapshot host = test::snapshot(c.path());
      const test::Snapshot output = test::snapshot(d.path());
      run.env.set("QVXOUT", f.output_path);
      run.screen.clear();

      EXPECT_EQ(run.run(w.door_type), 1);
      const std::string message = message_for(f.number, std::string(w.writer->section));
      expect_failure_box(run.screen, message);
      EXPECT_EQ(read_file(e / "ERRORS.QVX"), log_line(message));
      const std::string folder = f.output_path.substr(2, f.output_path.size() - 3);  // "\NOWHERE"
      const std::string host_file = d.path().string() + (folder.empty() ? "" : "/" + folder.substr(1)) + "/" + w.file;
      EXPECT_EQ(run.errors, std::vector<std::string>{sysop_line(f.error_line, f.output_path + w.file, host_file)});
      fs::remove(e / "ERRORS.QVX");

      // zr --check finds it, and writes nothing: no file, no log.
      expect_check_fails(run, w.door_type, f.output_path + w.file);
      EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
      EXPECT_EQ(test::differences(output, test::snapshot(d.path())), "");
      EXPECT_TRUE(fs::is_empty(e.path()));
      EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
      EXPECT_EQ(test::differences(output, test::snapshot(d.path())), "");

      fs::remove(e / "ERRORS.QVX");
      fs::remove_all(d / w.file);
    }
  }
}

// The mistakes a sysop makes setting up, each as it breaks the sample BBS:
// the box's message and the sysop's line ({c} and {e} stand for the host
// folders of drives C and E). The same table drives the checks of
// zr --check below.
struct SetupFault {
  const char* what;
  std::string tail;
  void (*prepare)(RealRun& r);
  std::string message;
  const char* error_line;
};

// The sample caller's DOOR.SYS in the input folder, its bytes made over by
// `remade`.
void door_sys_as(RealRun& r, std::string (*remade)(const std::string& bytes)) {
  ASSERT_EQ(r.run.run("FORCE C:\\PCB C:\\PCB"), 0);
  test::write_file(r.c / "PCB/DOOR.SYS", remade(read_file(r.c / "PCB/DOOR.SYS")));
}

// A telnet caller's DOOR32.SYS with the socket handle and the node given.
std::string door32_sys_with(const std::string& handle, const std::string& node) {
  return "2\r\n" + handle + "\r\n38400\r\nSome Board 1.0\r\n42\r\nJohn Smith\r\nJohnny\r\n20\r\n45\r\n1\r\n" +
         node + "\r\n";
}
const char* const kNoSocketLine =
    "zr: DOOR32.SYS line 2 gives a telnet caller no socket: the handle must be a number, the socket's descriptor, "
    "or 0 or less (or nothing) for a caller on standard I/O: C:\\PCB\\DOOR32.SYS ({c}/PCB/DOOR32.SYS)";

// UTF-16 little-endian of single-byte text, with or without its byte-order mark.
std::string utf16(const std::string& bytes, bool mark) {
  std::string out = mark ? "\xFF\xFE" : "";
  for (char c : bytes) out += std::string{c, '\0'};
  return out;
}

void replace_in(const fs::path& file, const std::string& from, const std::string& to) {
  std::string bytes = read_file(file);
  bytes.replace(bytes.find(from), from.size(), to);
  test::write_file(file, bytes);
}

const std::vector<SetupFault>& setup_faults() {
  static const std::vector<SetupFault> faults = {
      {"a mistyped input folder", "FORCE", [](RealRun& r) { r.run.env.set("QVXIN", "C:\\PCBX"); },
       message_for(err::path_not_found, "READ-DAT"),
       "zr: cannot open C:\\PCBX\\ZR.DAT ({c}/PCBX/ZR.DAT): no such folder; check the input path or QVXIN"},
      {"no QVXDRIVES", "FORCE", [](RealRun& r) { r.run.env.unset("QVXDRIVES"); },
       message_for(err::path_not_found, "READ-DAT"),
       "zr: drive C: of C:\\PCB\\ZR.DAT is not in QVXDRIVES (QVXDRIVES maps no drive); add C=<host folder> to "
       "QVXDRIVES"},
      {"an output drive QVXDRIVES does not map", "FORCE", [](RealRun& r) { r.run.env.set("QVXOUT", "F:\\DOOR"); },
       message_for(err::path_not_found, "DOOR.SYS"),
       "zr: drive F: of F:\\DOOR\\DOOR.SYS is not in QVXDRIVES (C={c};D={d};E={e}); add F=<host folder> to "
       "QVXDRIVES"},
      {"a mistyped door type", "FORCEE", [](RealRun&) {}, "Unrecognized File Format",
       "zr: FORCEE is not a door type (zr --help lists them)"},
      {"a fourth argument", "FORCE C:\\PCB D:\\ EXTRA", [](RealRun&) {}, "Too Many Undelimeted Command Line Parameters",
       "zr: \"EXTRA\" is a fourth argument after the door type, the input path and the output path; options begin "
       "with -A, -D, -F, -N or -T, and zr --help shows the rest"},
      {"no ZR.DAT", "FORCE", [](RealRun& r) { fs::remove(r.c / "PCB/ZR.DAT"); }, "Cannot Locate *ZR.DAT file!",
       "zr: cannot open C:\\PCB\\ZR.DAT ({c}/PCB/ZR.DAT): no such file; check the input path or QVXIN"},
      {"ZR.DAT a line short", "FORCE", [](RealRun& r) { replace_in(r.c / "PCB/ZR.DAT", "DOOR.SYS\r\n", ""); },
       message_for(err::past_end, "READ-DAT"),
       "zr: ZR.DAT has 7 lines; it needs 8: C:\\PCB\\ZR.DAT ({c}/PCB/ZR.DAT)"},
      {"no PCBOARD.SYS", "FORCE", [](RealRun& r) { fs::remove(r.c / "PCB/PCBOARD.SYS"); },
       "Cannot Locate BBS System file!",
       "zr: cannot open C:\\PCB\\PCBOARD.SYS ({c}/PCB/PCBOARD.SYS): no such file; check the input path or QVXIN"},
      {"a PCBOARD.SYS with no caller in it", "FORCE",
       [](RealRun& r) { test::write_file(r.c / "PCB/PCBOARD.SYS", std::string(128, 'X')); },
       message_for(err::invalid_argument, "READ-DAT"),
       "zr: PCBOARD.SYS holds no caller's name (offset 84 has no blank); run zr while a caller is online: "
       "C:\\PCB\\PCBOARD.SYS ({c}/PCB/PCBOARD.SYS)"},
      {"a PCBOARD.SYS short of a whole record", "FORCE",
       [](RealRun& r) { fs::resize_file(r.c / "PCB/PCBOARD.SYS", 100); }, "BBS System file is too short!",
       "zr: PCBOARD.SYS is shorter than its 128-byte call record; run zr while a caller is online: "
       "C:\\PCB\\PCBOARD.SYS ({c}/PCB/PCBOARD.SYS)"},
      {"an empty PCBOARD.SYS", "FORCE", [](RealRun& r) { fs::resize_file(r.c / "PCB/PCBOARD.SYS", 0); },
       "BBS System file is too short!",
       "zr: PCBOARD.SYS is shorter than its 128-byte call record; run zr while a caller is online: "
       "C:\\PCB\\PCBOARD.SYS ({c}/PCB/PCBOARD.SYS)"},
      {"no USERS", "FORCE", [](RealRun& r) { fs::remove(r.c / "PCB/MAIN/USERS"); }, "Cannot Locate USERS file!",
       "zr: cannot open C:\\PCB\\MAIN\\USERS ({c}/PCB/MAIN/USERS): no such file; check line 29 of PCBOARD.DAT, "
       "which names the folder of USERS"},
      {"a USERS without the caller's record", "FORCE",
       [](RealRun& r) { fs::resize_file(r.c / "PCB/MAIN/USERS", 2 * 400); }, "Caller Not Found In USERS file!",
       "zr: USERS holds no whole record 3, the caller's number in PCBOARD.SYS: C:\\PCB\\MAIN\\USERS "
       "({c}/PCB/MAIN/USERS)"},
      {"a USERS that ends inside the caller's record", "FORCE",
       [](RealRun& r) { fs::resize_file(r.c / "PCB/MAIN/USERS", 3 * 400 - 1); }, "Caller Not Found In USERS file!",
       "zr: USERS holds no whole record 3, the caller's number in PCBOARD.SYS: C:\\PCB\\MAIN\\USERS "
       "({c}/PCB/MAIN/USERS)"},
      {"a node number that climbs out of the output folder", "FORCE -N\\..\\..\\C\\PCB\\ZR", [](RealRun&) {},
       "Invalid Node Number", "zr: -N\\..\\..\\C\\PCB\\ZR is not a node number; give it as 1 to 3 digits, as in -N7"},
      {"a node number of four digits", "EIS -N1234", [](RealRun&) {}, "Invalid Node Number",
       "zr: -N1234 is not a node number; give it as 1 to 3 digits, as in -N7"},
      {"a node the 14.x PCBOARD.SYS cannot hold", "PCB14 -N300", [](RealRun&) {},
       message_for(err::invalid_argument, "PCBOARD.SYS(14)"),
       "zr: a value it cannot use in PCBOARD.SYS(14) (ERROR #  5 in sub PCBOARD.SYS(14) .); -N300 is a node "
       "PCBOARD.SYS(14) cannot hold: the 14.x PCBOARD.SYS holds the node in one byte (0 to 255); give -N a node of "
       "255 or less"},
      {"a PCBOARD.DAT of 28 lines", "FORCE",
       [](RealRun& r) {
         const std::string bytes = read_file(r.c / "PCB/PCBOARD.DAT");
         std::size_t end = 0;
         for (int line = 0; line < 28; ++line) end = bytes.find("\r\n", end) + 2;
         test::write_file(r.c / "PCB/PCBOARD.DAT", bytes.substr(0, end));
       },
       message_for(err::past_end, "READ-DAT"),
       "zr: PCBOARD.DAT has 28 lines; it needs 29, line 29 naming the user file: C:\\PCB\\PCBOARD.DAT "
       "({c}/PCB/PCBOARD.DAT)"},
      {"line 29 of PCBOARD.DAT in lower case", "FORCE",
       [](RealRun& r) { replace_in(r.c / "PCB/PCBOARD.DAT", "MAIN\\USERS", "main\\users"); },
       message_for(err::invalid_argument, "READ-DAT"),
       "zr: line 29 of PCBOARD.DAT, \"C:\\PCB\\main\\users\", names no file USERS (in capitals): "
       "C:\\PCB\\PCBOARD.DAT ({c}/PCB/PCBOARD.DAT)"},
      {"line 29 of PCBOARD.DAT naming a folder that is not there", "FORCE",
       [](RealRun& r) { replace_in(r.c / "PCB/PCBOARD.DAT", "MAIN\\USERS", "MAIM\\USERS"); },
       message_for(err::path_not_found, "READ-DAT"),
       "zr: cannot open C:\\PCB\\MAIM\\USERS ({c}/PCB/MAIM/USERS): no such folder; check line 29 of PCBOARD.DAT, "
       "which names the folder of USERS"},
      {"a caller record number 0", "FORCE",
       [](RealRun& r) {
         std::string sys = read_file(r.c / "PCB/PCBOARD.SYS");
         sys[23] = sys[24] = '\0';
         test::write_file(r.c / "PCB/PCBOARD.SYS", sys);
       },
       message_for(err::bad_record_number, "READ-DAT"),
       "zr: PCBOARD.SYS gives the caller record number 0; records of USERS count from 1"},
      {"an activity log that is a folder", "FORCE -ALORD", [](RealRun& r) { fs::create_directory(r.c / "PCB/ACTIVITY.QVX"); },
       message_for(err::path_access, "VAR-FILL"),
       "zr: cannot open C:\\PCB\\ACTIVITY.QVX ({c}/PCB/ACTIVITY.QVX): it is a folder, not a file; remove or rename "
       "what stands in its place"},
      {"the host's own folder as the output path", "PCB14", [](RealRun& r) { r.run.env.set("QVXOUT", "C:\\PCB"); },
       "Cannot Write Host Files Into The BBS System Path",
       "zr: PCBOARD.SYS(14) would write PCBOARD.SYS over the board's own in C:\\PCB\\ ({c}/PCB); give the door's "
       "folder as the output path or in QVXOUT"},
      {"a doorway kind misspelt on line 8 of ZR.DAT", "FORCE -D",
       [](RealRun& r) {
         replace_in(r.c / "PCB/ZR.DAT", "\r\nDOOR.SYS", "\r\nDOORSYS");
         fs::create_directory(r.d / "DOORWAY");
       },
       "Unrecognized File Format",
       "zr: line 8 of ZR.DAT, \"DOORSYS\", is not an output kind; kinds are spelled as zr --help lists them"},
      {"-F naming a kind zr cannot read", "FORCE -FWILDCAT", [](RealRun&) {}, "Unrecognized Input Format",
       "zr: -FWILDCAT names no kind zr reads the caller from; -F takes PCBOARD.SYS, BBSDEV.DRP, CALLINFO.BBS, "
       "CHAIN.TXT, DOOR.SYS, DOOR32.SYS, DORINFOX.DEF, EXITINFO.BBS, SFDOORS.DAT, TRIBBS.SYS"},
      {"-F a BBSDEV.DRP whose logoff has passed", "FORCE -FBBSDEV.DRP",
       [](RealRun& r) {
         // the run's clock reads 12/22/26 20:17:05
         write_file(r.c / "PCB" / "BBSDEV.DRP",
                    "1.0\r\nstdio\r\n\r\nJ\r\n3\r\n80\r\n24\r\nY\r\nN\r\n\r\n2026-12-22T20:00:00Z\r\nIBM437\r\n"
                    "en-US\r\nB\r\nBBS\r\nSYSOP\r\n30\r\n1\r\nY\r\n");
       },
       "Caller's Logoff Time Has Passed",
       "zr: BBSDEV.DRP line 11, the logoff 2026-12-22T20:00:00Z, is before the run's moment 2026-12-22T20:17:05Z: "
       "the caller has no time left: C:\\PCB\\BBSDEV.DRP ({c}/PCB/BBSDEV.DRP)"},
      {"-F with no such drop file in the input path", "FORCE -FDOOR32.SYS", [](RealRun&) {},
       "Cannot Locate DOOR32.SYS file!",
       "zr: cannot open C:\\PCB\\DOOR32.SYS ({c}/PCB/DOOR32.SYS): no such file; check the input path or QVXIN (the "
       "board leaves its DOOR32.SYS there while a caller is online)"},
      // A number is checked against its field before it is stored: never
      // wrapped (4294967296 was written as socket 0), cut, or left for the
      // default (node "1e3" ran as node 1).
      {"-F on a DOOR32.SYS whose socket handle is 2^32", "FORCE -FDOOR32.SYS",
       [](RealRun& r) { write_file(r.c / "PCB/DOOR32.SYS", door32_sys_with("4294967296", "1")); },
       message_for(err::invalid_argument, "DOOR32.SYS"), kNoSocketLine},
      {"-F on a DOOR32.SYS whose socket handle is 2^31", "FORCE -FDOOR32.SYS",
       [](RealRun& r) { write_file(r.c / "PCB/DOOR32.SYS", door32_sys_with("2147483648", "1")); },
       message_for(err::invalid_argument, "DOOR32.SYS"), kNoSocketLine},
      {"-F on a DOOR32.SYS whose node is 1e3", "FORCE -FDOOR32.SYS",
       [](RealRun& r) { write_file(r.c / "PCB/DOOR32.SYS", door32_sys_with("5", "1e3")); }, "Invalid Node Number",
       "zr: DOOR32.SYS gives node 1e3, not a node number of 1 to 3 digits; give the node with -N: "
       "C:\\PCB\\DOOR32.SYS ({c}/PCB/DOOR32.SYS)"},
      {"-F on a DOOR.SYS whose node climbs out of the folder", "FORCE -FDOOR.SYS",
       [](RealRun& r) {
         door_sys_as(r, [](const std::string& b) {
           std::vector<std::string> lines = test::crlf_lines(b);
           lines[3] = "..\\..\\X";
           std::string out;
           for (const std::string& line : lines) out += line + "\r\n";
           return out;
         });
       },
       "Invalid Node Number",
       "zr: DOOR.SYS gives node ..\\..\\X, not a node number of 1 to 3 digits; give the node with -N: "
       "C:\\PCB\\DOOR.SYS ({c}/PCB/DOOR.SYS)"},
      {"-F on a UTF-16 DOOR.SYS", "FORCE -FDOOR.SYS",
       [](RealRun& r) { door_sys_as(r, [](const std::string& b) { return utf16(b, true); }); },
       message_for(err::invalid_argument, "DOOR.SYS"),
       "zr: DOOR.SYS is not the single-byte text zr reads, with lines ending in CR LF: it begins with FF FE, the "
       "byte-order mark of UTF-16 text; save it as such: C:\\PCB\\DOOR.SYS ({c}/PCB/DOOR.SYS)"},
      {"-F on a UTF-16 DOOR.SYS without its byte-order mark", "FORCE -FDOOR.SYS",
       [](RealRun& r) { door_sys_as(r, [](const std::string& b) { return utf16(b, false); }); },
       message_for(err::invalid_argument, "DOOR.SYS"),
       "zr: DOOR.SYS is not the single-byte text zr reads, with lines ending in CR LF: every other byte is a NUL, "
       "as in UTF-16 text; save it as such: C:\\PCB\\DOOR.SYS ({c}/PCB/DOOR.SYS)"},
      {"-F on a DOOR.SYS whose lines end in LF CR", "FORCE -FDOOR.SYS",
       [](RealRun& r) {
         door_sys_as(r, [](const std::string& b) {
           std::string out;
           for (const std::string& line : test::crlf_lines(b)) out += line + "\n\r";
           return out;
         });
       },
       message_for(err::invalid_argument, "DOOR.SYS"),
       "zr: DOOR.SYS is not the single-byte text zr reads, with lines ending in CR LF: its lines end in LF CR; save "
       "it as such: C:\\PCB\\DOOR.SYS ({c}/PCB/DOOR.SYS)"},
      {"a UTF-16 ZR.DAT", "FORCE",
       [](RealRun& r) { test::write_file(r.c / "PCB/ZR.DAT", utf16(read_file(r.c / "PCB/ZR.DAT"), true)); },
       message_for(err::invalid_argument, "READ-DAT"),
       "zr: ZR.DAT is not the single-byte text zr reads, with lines ending in CR LF: it begins with FF FE, the "
       "byte-order mark of UTF-16 text; save it as such: C:\\PCB\\ZR.DAT ({c}/PCB/ZR.DAT)"},
      {"-F on a drop file too short to read", "WC2 -FDOOR.SYS",
       [](RealRun& r) { test::write_file(r.c / "PCB/DOOR.SYS", "COM1:\r\n2400\r\n"); },
       message_for(err::past_end, "DOOR.SYS"),
       "zr: DOOR.SYS has 2 lines; it needs 20: C:\\PCB\\DOOR.SYS ({c}/PCB/DOOR.SYS)"},
      {"a doorway folder that is not there", "FORCE -D", [](RealRun&) {}, message_for(err::path_not_found, "DOOR.SYS"),
       "zr: cannot open D:\\DOORWAY\\DOOR.SYS ({d}/DOORWAY/DOOR.SYS): no such folder; check line 7 of ZR.DAT, the "
       "doorway folder"},
      // The activity log's step comes before these; the log gets no record
      // of a conversion that never happened.
      {"an unknown door type, with -A", "NOPE -AX", [](RealRun&) {}, "Unrecognized File Format",
       "zr: NOPE is not a door type (zr --help lists them)"},
      {"a doorway folder that is not there, with -A", "FORCE -D -AX", [](RealRun&) {},
       message_for(err::path_not_found, "DOOR.SYS"),
       "zr: cannot open D:\\DOORWAY\\DOOR.SYS ({d}/DOORWAY/DOOR.SYS): no such folder; check line 7 of ZR.DAT, the "
       "doorway folder"},
  };
  return faults;
}

std::string with_folders(const RealRun& r, const std::string& line) {
  return filled(line, {{"{c}", r.c.path().string()}, {"{d}", r.d.path().string()}, {"{e}", r.e.path().string()}});
}

TEST_F(RealRun, SetupMistakesSayWhatToFix) {
  for (const SetupFault& f : setup_faults()) {
    SCOPED_TRACE(f.what);
    fresh_folders();
    f.prepare(*this);
    run.screen.clear();

    const bool logged_before = fs::exists(c / "PCB/ACTIVITY.QVX");
    EXPECT_EQ(run.run(f.tail), 1);
    expect_failure_box(run.screen, f.message);
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors[0], with_folders(*this, f.error_line));
    // A failed run leaves the activity log as it was.
    EXPECT_EQ(fs::exists(c / "PCB/ACTIVITY.QVX"), logged_before);
  }
}

// zr --check: on the sample BBS every check passes, for a plain door type
// and for one with the activity log, the doorway file and the host's files;
// on each broken setup above it fails with the run's own words. Nothing is
// written either way.
TEST_F(RealRun, CheckWritesNothingAndFindsEverySetupMistake) {
  fs::create_directory(d / "DOORWAY");
  // A DOOR.SYS of the sample caller, to read with -F.
  ASSERT_EQ(run.run("FORCE C:\\PCB C:\\PCB"), 0);
  for (const char* tail : {"FORCE", "PCB14 -ALORD -D -T20", "RBBS16 -N2", "DOOR32 -FDOOR.SYS"}) {
    SCOPED_TRACE(tail);
    const test::Snapshot host = test::snapshot(c.path()), output = test::snapshot(d.path());
    EXPECT_EQ(run.command(test::check_args(tail)), 0) << run.screen;
    EXPECT_EQ(run.screen.find("\nFAIL"), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("\nThe run would succeed.\n"), std::string::npos);
    EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
    EXPECT_EQ(test::differences(output, test::snapshot(d.path())), "");
    EXPECT_TRUE(fs::is_empty(e.path()));
  }
  // ZR.DAT line by line, then the files it would write, each on its line, in order.
  run.command({"--check", "PCB14"});
  EXPECT_NE(run.screen.find("\nok    ZR.DAT line 7: doorway folder: \"D:\\DOORWAY\\\"\n"
                            "ok    ZR.DAT line 8: doorway output kind: \"DOOR.SYS\"\n"),
            std::string::npos)
      << run.screen;
  const std::string d_host = d.path().string();
  EXPECT_NE(run.screen.find("ok    file: D:\\PCBOARD.SYS (" + d_host + "/PCBOARD.SYS) can be written\n"
                            "ok    file: D:\\USERS (" + d_host + "/USERS) can be written\n"
                            "ok    file: D:\\PCBOARD.DAT (" + d_host + "/PCBOARD.DAT) can be written\n"),
            std::string::npos)
      << run.screen;

  for (const SetupFault& f : setup_faults()) {
    SCOPED_TRACE(f.what);
    fresh_folders();
    f.prepare(*this);
    const test::Snapshot host = test::snapshot(c.path()), output = test::snapshot(d.path());
    expect_check_fails(run, f.tail, without_prefix(with_folders(*this, f.error_line)));
    EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
    EXPECT_EQ(test::differences(output, test::snapshot(d.path())), "");
    EXPECT_TRUE(fs::is_empty(e.path()));
  }
}

const char* const kHostFiles[] = {"PCB/ZR.DAT", "PCB/PCBOARD.SYS", "PCB/PCBOARD.DAT", "PCB/MAIN/USERS"};

// A host file must be a plain file: a folder, a pipe (which would hold the
// run forever) or a device (which would feed it without end) fails at once.
TEST_F(RealRun, HostFilesThatAreNoPlainFiles) {
  struct Kind {
    const char* what;
    void (*make)(const fs::path& file);
    const char* error_line;
  } kinds[] = {
      {"a folder", [](const fs::path& f) { fs::create_directory(f); },
       "zr: cannot read {dos} ({host}): it is a folder, not a file; remove or rename what stands in its place"},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0666), 0); },
       "zr: {dos} ({host}) is a pipe or a device, not a plain file; a host file must be one"},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "zr: {dos} ({host}) is a pipe or a device, not a plain file; a host file must be one"},
  };
  for (const char* file : kHostFiles) {
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::string(file) + ", " + k.what);
      fs::remove(c / file);
      k.make(c / file);
      const test::Snapshot host = test::snapshot(c.path());
      run.screen.clear();

      EXPECT_EQ(run.run("FORCE"), 1);
      const std::string message = message_for(err::path_access, "READ-DAT");
      expect_failure_box(run.screen, message);
      EXPECT_EQ(read_file(e / "ERRORS.QVX"), log_line(message));
      std::string dos = std::string("C:\\") + file;
      std::replace(dos.begin(), dos.end(), '/', '\\');
      EXPECT_EQ(run.errors, std::vector<std::string>{sysop_line(k.error_line, dos, (c / file).string())});
      EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
      EXPECT_TRUE(fs::is_empty(d.path()));

      fs::remove(e / "ERRORS.QVX");
      fs::remove(c / file);
      test::make_sample_bbs(c.path());
    }
  }
}

// What a reader needs stands at the start of its file; 2 GB of hole after
// it changes nothing (and costs no more than the first MiB). Nor do a
// million short lines after a drop file's own (read only as far as the
// lines it has); a million lines before them leave its first line empty.
TEST_F(RealRun, HostFilesFollowedByAHugeHoleStillServe) {
  run.run("FORCE");
  const std::string door_sys = read_file(d / "DOOR.SYS");
  for (const char* file : kHostFiles) {
    SCOPED_TRACE(file);
    const auto length = fs::file_size(c / file);
    fs::resize_file(c / file, std::uintmax_t{2} << 30);
    EXPECT_EQ(run.run("FORCE"), 0) << run.screen;
    EXPECT_EQ(read_file(d / "DOOR.SYS"), door_sys);
    fs::resize_file(c / file, length);
  }

  fs::copy_file(d / "DOOR.SYS", c / "PCB/DOOR.SYS");
  ASSERT_EQ(run.run("DOOR32 -FDOOR.SYS"), 0) << run.screen;
  const std::string door32_sys = read_file(d / "DOOR32.SYS");
  std::string million;
  for (int k = 0; k < 1000000; ++k) million += "x\r\n";
  write_file(c / "PCB/DOOR.SYS", door_sys + million);
  EXPECT_EQ(run.run("DOOR32 -FDOOR.SYS"), 0) << run.screen;
  EXPECT_EQ(read_file(d / "DOOR32.SYS"), door32_sys);
  fs::resize_file(c / "PCB/DOOR.SYS", std::uintmax_t{2} << 30);
  EXPECT_EQ(run.run("DOOR32 -FDOOR.SYS"), 0) << run.screen;
  EXPECT_EQ(read_file(d / "DOOR32.SYS"), door32_sys);

  write_file(c / "PCB/DOOR32.SYS", std::string(1000000, '\n') + door32_sys);
  EXPECT_EQ(run.run("FORCE -FDOOR32.SYS"), 1);
  ASSERT_FALSE(run.errors.empty());
  EXPECT_EQ(run.errors[0].rfind("zr: DOOR32.SYS line 1 is no comm type", 0), 0u) << run.errors[0];
}

// Which writers update their file in place (a record file) rather than
// replace it (a text file).
bool writes_in_place(const FileKind& w) {
  test::WriterCall call(test::sample_caller(test::kNow));
  return call.build(w.kind).mode == Output::Mode::in_place;
}

// What is no plain file is refused before it is opened, at a host file's
// name and at a record file's: opening a serial line's device and closing it
// again could hang up the caller on that line. A pipe shows whether it was
// opened (inotify).
TEST_F(RealRun, WhatIsNoPlainFileIsRefusedUnopened) {
  const auto opened = [](const fs::path& pipe, const std::function<void()>& run_it) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    EXPECT_GE(::inotify_add_watch(watch, pipe.c_str(), IN_OPEN), 0);
    run_it();
    char events[4096];
    const bool any = ::read(watch, events, sizeof events) > 0;
    ::close(watch);
    return any;
  };
  std::vector<std::pair<std::string, fs::path>> names;  // door type, pipe
  for (const char* file : kHostFiles) names.emplace_back("FORCE", c / file);
  for (const WriterCase& w : writer_cases()) {
    if (writes_in_place(*w.writer)) names.emplace_back(w.door_type, d / w.file);
  }
  for (const auto& [door_type, pipe] : names) {
    SCOPED_TRACE(door_type + ", " + pipe.string());
    fresh_folders();
    fs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    EXPECT_FALSE(opened(pipe, [&, door = door_type] { EXPECT_EQ(run.run(door), 1); }));
    EXPECT_NE(read_file(e / "ERRORS.QVX").find(" 75 in sub "), std::string::npos) << run.screen;
  }
}

// A link at an output name is never followed: a text file replaces the
// link, a record file refuses it (75), and a second name of a file the run
// read is refused outright. The file the link leads to keeps every byte.
TEST_F(RealRun, ALinkAtEveryOutputNameIsNeverFollowed) {
  enum Link { symbolic, hard };
  struct Case {
    const char* what;
    Link link;
    const char* target;  // under drive C
    bool read_by_the_run;
  } cases[] = {
      {"a symbolic link to the host's PCBOARD.SYS", symbolic, "PCB/PCBOARD.SYS", true},
      {"a symbolic link to the host's USERS", symbolic, "PCB/MAIN/USERS", true},
      {"a symbolic link to a file of the sysop's", symbolic, "PCB/NOTES.TXT", false},
      {"a hard link to the host's ZR.DAT", hard, "PCB/ZR.DAT", true},
      {"a hard link to a file of the sysop's", hard, "PCB/NOTES.TXT", false},
  };
  write_file(c / "PCB/NOTES.TXT", "THE SYSOP'S OWN NOTES");
  for (const WriterCase& w : writer_cases()) {
    const bool in_place = writes_in_place(*w.writer);
    for (const Case& t : cases) {
      SCOPED_TRACE(std::string(w.writer->kind) + ", " + t.what);
      if (t.link == symbolic) {
        fs::create_symlink(c / t.target, d / w.file);
      } else {
        fs::create_hard_link(c / t.target, d / w.file);
      }
      const test::Snapshot host = test::snapshot(c.path());
      // zr --check tells beforehand what the run will meet, writing nothing.
      const test::Snapshot output = test::snapshot(d.path());
      const int check_code = run.command({"--check", w.door_type});
      const std::string checklist = run.screen;
      EXPECT_EQ(test::differences(output, test::snapshot(d.path())), "");
      EXPECT_TRUE(fs::is_empty(e.path()));
      run.screen.clear();

      const int exit_code = run.run(w.door_type);
      EXPECT_EQ(check_code, exit_code) << checklist;
      if (exit_code != 0 && !run.errors.empty()) {
        EXPECT_NE(checklist.find("\nFAIL  file: " + without_prefix(run.errors[0]) + "\n"), std::string::npos)
            << checklist << run.errors[0];
      }
      EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
      std::string refusal;
      if (t.link == hard && t.read_by_the_run) {
        refusal = kCannotWriteHostFiles;
      } else if (in_place) {
        refusal = message_for(err::path_access, std::string(w.writer->section));
      }
      if (refusal.empty()) {
        EXPECT_EQ(exit_code, 0) << run.screen;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d / w.file)));
        EXPECT_EQ(fs::hard_link_count(d / w.file), 1u);
      } else {
        EXPECT_EQ(exit_code, 1);
        expect_failure_box(run.screen, refusal);
        EXPECT_EQ(read_file(e / "ERRORS.QVX"), log_line(refusal));
        // The sysop's line names the file as the other lines do.
        ASSERT_EQ(run.errors.size(), 1u);
        EXPECT_EQ(run.errors[0].rfind("zr: D:\\" + w.file + " (" + (d / w.file).string() + ") ", 0), 0u)
            << run.errors[0];
      }
      fs::remove(e / "ERRORS.QVX");
      for (const auto& entry : fs::directory_iterator(d.path())) fs::remove_all(entry.path());
    }
  }
}

// A SIGTERM as the run goes: before the last file is written, the run ends
// in the box, "Run Interrupted" in the log, exit 1, and that file is not
// there; once every file is written and closed (the closing on the screen),
// the run has succeeded and says nothing else. Each run in a child process
// of its own, the signal sent by the console when a text appears on it.
TEST_F(RealRun, ASignalFailsTheRunUntilItsLastFileIsWritten) {
  const struct {
    const char* shown;  // the signal comes once the screen holds this
    int exit_code;
    bool door_sys;
  } cases[] = {
      {"Writing to ", 1, false},
      {"DOOR.SYS", 1, false},  // the name is shown before the file is written
      {"Thank you", 0, true},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.shown);
    fresh_folders();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      catch_interrupts();
      std::string screen;
      bool sent = false;
      TextConsole console(ConsoleMode{}, [&](std::string_view b) {
        screen.append(b);
        if (!sent && screen.find(t.shown) != std::string::npos) sent = ::raise(SIGTERM) == 0;
      });
      PosixFileSystem files(parse_drives(run.env.value("QVXDRIVES")));
      std::vector<std::string> errors;
      test::CollectedLines lines(errors);
      Platform os{console, run.clock, run.env, files, run.serial, lines};
      const int code = zr::run(os, "FORCE");
      write_file(c / "screen", screen);
      ::_exit(sent ? code : 99);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), t.exit_code);
    EXPECT_EQ(fs::exists(d / "DOOR.SYS"), t.door_sys);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(d.path())) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, t.door_sys ? std::vector<std::string>{"DOOR.SYS"} : std::vector<std::string>{})
        << "no temporary file";
    if (t.exit_code == 0) {
      EXPECT_FALSE(fs::exists(e / "ERRORS.QVX"));
      EXPECT_EQ(read_file(c / "screen").find("An Error Has Occured"), std::string::npos);
    } else {
      EXPECT_EQ(read_file(e / "ERRORS.QVX"), log_line(kRunInterrupted));
      expect_failure_box(read_file(c / "screen"), kRunInterrupted);
    }
  }
}

// A disk that fills in the middle of a run: every file in the folder is
// whole afterwards, the old one or the new one, and no temporary file is
// left; an existing USERS keeps every byte of its records and its length.
TEST_F(RealRun, AFullDiskLeavesEveryFileWholeOldOrNew) {
  const std::string users = read_file(c / "PCB/MAIN/USERS");
  struct Case {
    const char* door_type;
    std::map<std::string, std::string> existing;  // in the output folder before the run
  } cases[] = {
      {"PCB14", {}},
      {"PCB14", {{"PCBOARD.SYS", std::string(128, 'P')}, {"USERS", users}, {"PCBOARD.DAT", "OLD\r\n"}}},
      {"RBBS16", {}},
      {"RBBS16", {{"DORINFO1.DEF", "OLD\r\n"}, {"RBBS-PC.DEF", "OLD\r\n"}}},
      {"USERS(14)", {{"USERS", users.substr(0, 400)}}},  // the caller's record goes past its end
      {"GAP", {{"DOOR.SYS", "OLD\r\n"}, {"GAPBBS.CNF", "OLD"}}},
  };
  bool failed_midway = false;
  for (const Case& t : cases) {
    // What a run writes with room to spare, into the same path.
    run.env.set("QVXOUT", "D:\\FULL\\");
    fs::create_directory(d / "FULL");
    for (const auto& [name, bytes] : t.existing) write_file(d / "FULL" / name, bytes);
    ASSERT_EQ(run.run(t.door_type), 0) << run.screen;
    std::map<std::string, std::string> roomy;
    for (const auto& entry : fs::directory_iterator(d / "FULL")) {
      roomy[entry.path().filename().string()] = read_file(entry.path());
    }
    fs::remove_all(d / "FULL");
    for (std::size_t free_pages = 0; free_pages <= 4; ++free_pages) {
      SCOPED_TRACE(std::string(t.door_type) + (t.existing.empty() ? "" : " over old files") + ", " +
                   std::to_string(free_pages) + " pages free");
      test::TestMount disk = test::TestMount::tmpfs(d / "FULL", 256 * 1024);
      if (!disk.mounted()) GTEST_SKIP() << "this machine does not let a test mount a tmpfs";
      for (const auto& [name, bytes] : t.existing) write_file(d / "FULL" / name, bytes);
      disk.fill_leaving(free_pages * 4096);
      run.screen.clear();

      const int exit_code = run.run(t.door_type);
      std::size_t new_files = 0;
      for (const auto& entry : fs::directory_iterator(d / "FULL")) {
        const std::string name = entry.path().filename().string();
        if (name == "FILLER") continue;
        SCOPED_TRACE(name);
        EXPECT_NE(name[0], '.') << "a temporary file was left";
        const std::string now = read_file(entry.path());
        const auto old = t.existing.find(name);
        const bool is_old = old != t.existing.end() && now == old->second;
        const bool is_new = roomy.count(name) != 0 && now == roomy.at(name);
        EXPECT_TRUE(is_old || is_new) << now.size() << " bytes, neither the old file nor the new one";
        new_files += is_new && !is_old ? 1 : 0;
      }
      if (exit_code != 0) {
        EXPECT_NE(run.screen.find(" 61 in sub "), std::string::npos) << run.screen;
        failed_midway = failed_midway || new_files > 0;
      }
      fs::remove(e / "ERRORS.QVX");
    }
  }
  EXPECT_TRUE(failed_midway) << "no case filled the disk between two files";
}

TEST_F(RealRun, ALogFolderThatDoesNotExistStillEndsTheRun) {
  run.env.set("QVXERR", "E:\\MISSING\\");
  const test::Snapshot host = test::snapshot(c.path());
  for (const char* door_type : {"QBBS", "FORCE"}) {
    SCOPED_TRACE(door_type);
    if (std::string(door_type) == "FORCE") run.env.set("QVXOUT", "D:\\NOWHERE\\");
    run.screen.clear();
    EXPECT_EQ(run.run(door_type), 1);
    EXPECT_NE(run.screen.find("An Error Has Occured..."), std::string::npos);
    EXPECT_NE(run.screen.find("could not be written"), std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find("-*-"), std::string::npos);
    // The failure first, then the log that could not take it.
    ASSERT_EQ(run.errors.size(), 2u);
    EXPECT_EQ(run.errors[1], "zr: cannot open E:\\MISSING\\ERRORS.QVX (" + (e / "MISSING/ERRORS.QVX").string() +
                                 "): no such folder; check QVXERR, the error log's folder");
  }
  EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
  EXPECT_TRUE(fs::is_empty(d.path()));
  EXPECT_TRUE(fs::is_empty(e.path()));
}

// An error log that is a link to a host file, or another name of one, takes
// no line: the run ends with the note that the log could not be written.
TEST_F(RealRun, AnErrorLogLinkedToAHostFileIsNeverWritten) {
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "a hard link to USERS" : "a symbolic link to USERS");
    if (hard) {
      fs::create_hard_link(c / "PCB/MAIN/USERS", e / "ERRORS.QVX");
    } else {
      fs::create_symlink(c / "PCB/MAIN/USERS", e / "ERRORS.QVX");
    }
    const test::Snapshot host = test::snapshot(c.path());
    run.screen.clear();
    EXPECT_EQ(run.run("QBBS"), 1);
    expect_failure_box(run.screen, "Unrecognized File Format");
    EXPECT_NE(run.screen.find("The failure could not be written to the error log ERRORS.QVX."), std::string::npos)
        << run.screen;
    EXPECT_EQ(test::differences(host, test::snapshot(c.path())), "");
    fs::remove(e / "ERRORS.QVX");
  }
}

// ---- in memory: the faults root cannot meet on a real disk

// The reason and the fix a failed write is given on standard error.
const std::map<int, std::string> kWriteReasons = {
    {err::permission_denied, "permission denied; let the user zr runs as write there"},
    {err::device_io, "device input/output error; check the disk or device it is on"},
    {err::disk_full, "the disk is full; free some space on that disk"},
};

struct MemoryFaults : ::testing::Test {
  test::MemoryRun run;
  void SetUp() override {
    run.load_sample();
    run.files.add_folder("E:\\");
    run.env.set("QVXERR", "E:\\");
  }

  // The run fails with `message`: box, one log line, the sysop's line on
  // standard error, exit code 1, and no change to any file but the log.
  void expect_failed_alone(const std::string& tail, const std::string& message, const std::string& error_line) {
    const auto before = run.files.files();
    EXPECT_EQ(run.run(tail), 1);
    expect_failure_box(run.screen, message);
    EXPECT_EQ(run.errors, std::vector<std::string>{error_line});
    EXPECT_EQ(run.files.contents("E:\\ERRORS.QVX"), log_line(message));
    auto after = run.files.files();
    after.erase("E:\\ERRORS.QVX");
    EXPECT_TRUE(after == before) << "a file changed";
    ASSERT_EQ(run.files.changes().size(), 1u);
    EXPECT_EQ(run.files.changes()[0].key, "E:\\ERRORS.QVX");

    // zr --check meets the same fault, in the same words, and writes nothing.
    run.files.remove("E:\\ERRORS.QVX");
    const std::size_t changes = run.files.changes().size();
    expect_check_fails(run, tail, without_prefix(error_line));
    EXPECT_TRUE(run.files.files() == before) << "a file changed";
    EXPECT_EQ(run.files.changes().size(), changes);
  }
};

TEST_F(MemoryFaults, HostFilesUnreadableOrOnAFailingDevice) {
  using Op = MemoryFiles::Op;
  struct Case {
    const char* file;
    int number;
  } cases[] = {
      {"C:\\PCB\\ZR.DAT", err::permission_denied},      {"C:\\PCB\\ZR.DAT", err::device_io},
      {"C:\\PCB\\PCBOARD.SYS", err::permission_denied}, {"C:\\PCB\\PCBOARD.SYS", err::device_io},
      {"C:\\PCB\\PCBOARD.DAT", err::permission_denied}, {"C:\\PCB\\PCBOARD.DAT", err::device_io},
      {"C:\\PCB\\MAIN\\USERS", err::permission_denied}, {"C:\\PCB\\MAIN\\USERS", err::device_io},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(std::string(t.file) + " " + std::to_string(t.number));
    run.files = MemoryFiles();
    SetUp();
    run.files.fail(Op::read, t.file, t.number);
    const std::string reason = t.number == err::permission_denied
                                   ? "permission denied; let the user zr runs as read it"
                                   : "device input/output error; check the disk or device it is on";
    expect_failed_alone("FORCE", message_for(t.number, "READ-DAT"),
                        "zr: cannot read " + std::string(t.file) + ": " + reason);
  }
}

TEST_F(MemoryFaults, EveryWriterMeetsAReadOnlyFileAndADeviceError) {
  for (const WriterCase& w : writer_cases()) {
    for (int number : {err::permission_denied, err::device_io, err::disk_full}) {
      SCOPED_TRACE(std::string(w.writer->kind) + " " + std::to_string(number));
      run.files = MemoryFiles();
      SetUp();
      run.files.put("D:\\" + w.file, "THE DOOR'S OLD FILE");
      run.files.fail(MemoryFiles::Op::any, "D:\\" + w.file, number);
      const std::string key = run.files.key("D:\\" + w.file);
      expect_failed_alone(w.door_type, message_for(number, std::string(w.writer->section)),
                          "zr: cannot write " + key + ": " + kWriteReasons.at(number));
    }
  }
}

TEST_F(MemoryFaults, AnActivityLogThatCannotBeWritten) {
  // Only where -A writes the activity log at all.
  test::MemoryRun probe;
  probe.load_sample();
  probe.run("FORCE -APROBE");
  if (!probe.files.is_file("C:\\PCB\\ACTIVITY.QVX")) GTEST_SKIP() << "-A writes no ACTIVITY.QVX on this build";

  for (int number : {err::permission_denied, err::device_io, err::disk_full}) {
    SCOPED_TRACE(number);
    run.files = MemoryFiles();
    SetUp();
    run.files.fail(MemoryFiles::Op::any, "C:\\PCB\\ACTIVITY.QVX", number);
    expect_failed_alone("FORCE -ADOOR", message_for(number, "VAR-FILL"),
                        "zr: cannot write C:\\PCB\\ACTIVITY.QVX: " + kWriteReasons.at(number));
  }
}

TEST_F(MemoryFaults, AnErrorLogThatCannotBeWrittenStillEndsTheRun) {
  for (int number : {err::disk_full, err::device_io, err::permission_denied}) {
    SCOPED_TRACE(number);
    run.files = MemoryFiles();
    SetUp();
    run.files.fail(MemoryFiles::Op::any, "E:\\ERRORS.QVX", number);
    const auto before = run.files.files();
    EXPECT_EQ(run.run("QBBS"), 1);
    expect_failure_box(run.screen, "Unrecognized File Format");
    EXPECT_NE(run.screen.find("could not be written"), std::string::npos);
    EXPECT_EQ(run.errors, (std::vector<std::string>{"zr: QBBS is not a door type (zr --help lists them)",
                                                    "zr: cannot append to E:\\ERRORS.QVX: " +
                                                        kWriteReasons.at(number)}));
    EXPECT_TRUE(run.files.files() == before);
    EXPECT_TRUE(run.files.changes().empty());
  }
}

}  // namespace
}  // namespace zr
