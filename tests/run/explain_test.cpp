// zr --explain: every output kind as zr writes it is sound, through the
// description its writer walks; damaged copies show what is wrong, line by
// line or field by field, and end with exit code 1.
#include <gtest/gtest.h>

#include "doortypes/catalogue.hpp"
#include "support/harness.hpp"
#include "support/snapshots.hpp"
#include "textio/text.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

// The sample BBS on drive C, the files a door type writes on drive D.
struct Explain : ::testing::Test {
  // The tests reach one file two ways: a host path such as d / "DOOR.SYS" to read or damage it,
  // and the DOS path "D:\\DOOR.SYS" on zr's command line.
  TempDir c, d;
  test::InProcessRun run;
  void SetUp() override { test::set_up_sample_run(run, c, d); }
  // Leaves what the command printed in run.screen and its error lines in run.errors. The exit code
  // is 0 for a sound file, and 1 both for findings and for a file that cannot be explained, so
  // tests look at the text as well.
  int explain(const std::vector<std::string>& args) {
    std::vector<std::string> all{"--explain"};
    all.insert(all.end(), args.begin(), args.end());
    return run.command(all);
  }
  // Searches the whole screen for a plain substring, so expected texts carry their own \n to pin
  // the start or end of a line. Without its closing ".\n", the verdict "No findings: a sound
  // DOOR.SYS" would also match the longer one that ends in "in the full layout zr writes".
  bool says(const std::string& text) const { return run.screen.find(text) != std::string::npos; }
};

// Walks output_kinds(), so a kind added to the catalogue is tested without a change here. Each
// file comes from a real run of a door type, not from a stored sample.
TEST_F(Explain, EveryKindAsWrittenIsSound) {
  // file_name() works from a caller record. This one has to carry the sample caller's node, or the
  // name worked out below would not be the one the run wrote.
  CallerRecord node1;
  node1.node = "1";
  for (const FileKind& w : output_kinds()) {
    SCOPED_TRACE(std::string(w.kind));
    const std::string door_type = test::door_type_for(w);
    // A failed run leaves nothing to explain, so this and the check that the file exists stop the
    // test instead of letting later expectations fail for the wrong reason.
    ASSERT_EQ(run.run(door_type), 0) << run.screen;
    const std::string file = file_name(w, node1, door_type);
    ASSERT_TRUE(fs::exists(d / file));

    // The kind is given because one file name can stand for several kinds: PCBOARD.DAT, for one,
    // is also written as PCBOARD.DAT(12).
    EXPECT_EQ(explain({"D:\\" + file, std::string(w.kind)}), 0) << run.screen;
    EXPECT_TRUE(says("\nexplained as " + std::string(w.kind) + " (as given)\n")) << run.screen;
    EXPECT_TRUE(says("\nNo findings: a sound " + std::string(w.kind) + " in the full layout zr writes.\n"));
    // Findings belong on the screen. Standard error is kept for files that cannot be explained at
    // all.
    EXPECT_TRUE(run.errors.empty());
    // A text file's values stand in one column under "value": no label runs into it.
    if (const auto header = run.screen.find("\n  line  label"); header != std::string::npos) {
      // The match begins at the newline before the header, so one more is the header's first
      // character. The column is counted from there and holds for each row below. Binary records
      // have an "offset  width  label" header instead and skip this block.
      const std::size_t start = header + 1;
      const std::size_t column = run.screen.find("value", start) - start;
      // Starts on the row after the header and takes one row a turn. It stops at an empty line,
      // where the next newline is at the row's own start (end == at), so the table has to be
      // closed by one.
      for (std::size_t at = run.screen.find('\n', start) + 1, end; (end = run.screen.find('\n', at)) > at;
           at = end + 1) {
        const std::string row = run.screen.substr(at, end - at);
        // Has to stop the test on failure: the next two checks index the row at the value column,
        // which a shorter row does not reach.
        ASSERT_GT(row.size(), column) << row;
        // A label that is too long would fill these two blanks. The check after it makes sure that
        // the value begins exactly in the column, not further right.
        EXPECT_EQ(row.substr(column - 2, 2), "  ") << row;
        EXPECT_NE(row[column], ' ') << row;
      }
    }

    // By its name alone, where the name stands for this one kind.
    std::size_t same_name = 0;
    // Adds 1 for each kind whose name matches, ignoring case, since a file may be written as
    // door32.sys. A count of 1 means that the name decides the kind; with any other count the name
    // alone is not tried.
    for (const FileKind& other : output_kinds()) same_name += upper_ascii(file_name(other, node1)) == upper_ascii(file);
    if (same_name == 1) {
      EXPECT_EQ(explain({"D:\\" + file}), 0) << run.screen;
      EXPECT_TRUE(says("\nexplained as " + std::string(w.kind) + " (by its name)\n")) << run.screen;
    }
    // Drive D is emptied after each kind, so that a file left by one door type cannot pass for the
    // output of the next. The folder itself is made again because drive D still maps to it.
    fs::remove_all(d.path());
    fs::create_directory(d.path());
  }
}

// The labels and values of a text file and of a binary record.
TEST_F(Explain, LinesAndFieldsWithTheirLabels) {
  ASSERT_EQ(run.run("FORCE"), 0);
  EXPECT_EQ(explain({"D:\\DOOR.SYS"}), 0);
  EXPECT_TRUE(says("  line  label")) << run.screen;
  // Line numbers are right-aligned, so the blanks before the number belong to the expected text.
  EXPECT_TRUE(says("\n    10  ")) << run.screen;
  EXPECT_TRUE(says("\"JOHN Q PUBLIC\"\n"));
  // Together with the next check this pins the end of the table: DOOR.SYS has 52 lines, so a row
  // 52 is shown and a row 53 is not.
  EXPECT_TRUE(says("\n    52  "));
  EXPECT_FALSE(says("\n    53  "));

  ASSERT_EQ(run.run("PCB14"), 0);
  // Records count from 1 and a USERS record is 400 bytes, so record 3 starts at (3 - 1) * 400 =
  // 800, the offset expected below.
  EXPECT_EQ(explain({"D:\\USERS", "--record", "3"}), 0) << run.screen;
  EXPECT_TRUE(says("  record 3 of 3, at offset 800\n")) << run.screen;
  EXPECT_TRUE(says("  offset  width  label")) << run.screen;
  EXPECT_TRUE(says("\"SPRINGFIELD, IL")) << run.screen;
  // The host's own files, as zr reads them.
  EXPECT_EQ(explain({"C:\\PCB\\PCBOARD.SYS"}), 0) << run.screen;
  EXPECT_TRUE(says("\nexplained as PCBOARD.SYS(14)"));
  // The closing quote comes after the padding: a fixed-width field is shown with its trailing
  // blanks, not trimmed.
  EXPECT_TRUE(says("\"JOHN Q PUBLIC            \""));
  EXPECT_EQ(explain({"C:\\PCB\\ZR.DAT"}), 0) << run.screen;
  EXPECT_TRUE(says("\"THE SAMPLE BOARD\""));
  // The emulated host files by the labels of their writers' tables; no
  // password on the screen.
  ASSERT_EQ(run.run("PCB14"), 0);
  EXPECT_EQ(explain({"D:\\PCBOARD.DAT"}), 0) << run.screen;
  EXPECT_TRUE(says("\n    29  user file USERS                \"D:\\USERS\"\n")) << run.screen;
  EXPECT_TRUE(says("\n     3  sysop's password               (not shown)\n")) << run.screen;
  EXPECT_EQ(explain({"D:\\USERS"}), 0) << run.screen;
  EXPECT_TRUE(says("  password  ")) << run.screen;
  // Only the opening quote is searched for, so blanks that pad the password in its field could not
  // hide a leak from this check.
  EXPECT_FALSE(says("\"SECRET")) << run.screen;
  ASSERT_EQ(run.run("RBBS15"), 0);
  // By its name alone an RBBS-PC.DEF is taken as the (15) layout; the (16) one has to be named, as
  // a case further down does.
  EXPECT_EQ(explain({"D:\\RBBS-PC.DEF"}), 0) << run.screen;
  EXPECT_TRUE(says("\nexplained as RBBS-PC.DEF(15)")) << run.screen;
  EXPECT_TRUE(says("\n     6  security levels and board name  ")) << run.screen;
  // The host's PCBOARD.DAT, read for its line 29 as a run reads it.
  EXPECT_EQ(explain({"C:\\PCB\\PCBOARD.DAT"}), 0) << run.screen;
  EXPECT_TRUE(says("line 29 names the user file: zr reads C:\\PCB\\MAIN\\USERS\n")) << run.screen;
  std::string dat = read_file(c / "PCB/PCBOARD.DAT");
  dat.replace(dat.find("MAIN\\USERS"), 10, "main\\users");
  write_file(c / "PCB/PCBOARD.DAT", dat);
  // A run rejects the lower-case name, so the explanation has to count it as a finding, though the
  // rest of the file is intact.
  EXPECT_EQ(explain({"C:\\PCB\\PCBOARD.DAT"}), 1) << run.screen;
  EXPECT_TRUE(says("line 29 of PCBOARD.DAT, \"C:\\PCB\\main\\users\", names no file USERS (in capitals)"));
}

// Another board fills the lines zr writes constants on with its own values:
// each is shown as it stands, none is a finding.
TEST_F(Explain, AnotherBoardsValuesAreShownNotFound) {
  ASSERT_EQ(run.run("FORCE"), 0);
  std::string bytes = read_file(d / "DOOR.SYS");
  // Each pattern includes the CR LF on both sides, so it matches whole lines: "14" inside a longer
  // value is left alone. Each replacement has as many lines as it takes out, which keeps the file
  // at 52 lines and the later line numbers in place.
  const std::pair<const char*, const char*> lines[] = {
      {"\r\nABCDEFG\r\n", "\r\n1,2,7\r\n"},        // 23 conferences registered
      {"\r\n01/01/99\r\n", "\r\n06/30/27\r\n"},    // 25 expiration date
      {"\r\n14\r\n", "\r\n7\r\n"},                 // 41 default colour
      {"\r\n \r\n1\r\n1\r\n", "\r\nLikes chess\r\n0\r\n12\r\n"},  // 50-52
  };
  for (const auto& [from, to] : lines) {
    // replace() at npos would throw, so a pattern that the written file no longer holds stops the
    // test here, with the pattern as the message.
    ASSERT_NE(bytes.find(from), std::string::npos) << from;
    bytes.replace(bytes.find(from), std::string_view(from).size(), to);
  }
  write_file(d / "DOOR.SYS", bytes);
  EXPECT_EQ(explain({"D:\\DOOR.SYS"}), 0) << run.screen;
  EXPECT_TRUE(says("  \"Likes chess\"\n")) << run.screen;
  EXPECT_TRUE(says("  \"06/30/27\"\n")) << run.screen;
  EXPECT_TRUE(says("\nNo findings: a sound DOOR.SYS.\n")) << run.screen;  // not zr's own layout
}

// Damaged copies of written files: each gives its finding and exit code 1.
TEST_F(Explain, DamagedCopiesSayWhatIsWrong) {
  // Splits at CR LF and drops whatever follows the last one: "A\r\nB" gives the single line "A". A
  // CR or LF on its own does not end a line.
  const auto lines_of = [](const std::string& bytes) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0, end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
      lines.push_back(bytes.substr(pos, end - pos));
    }
    return lines;
  };
  // The reverse of lines_of: every line gets its CR LF back, so a text file that ends in CR LF
  // comes through both unchanged.
  const auto joined = [](const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
  };
  // One row of the table is a fresh file from door_type, one change to it, and a text that the
  // findings must contain. A new kind of damage needs only a new row.
  struct Damage {
    const char* what;
    const char* door_type;
    const char* file;  // as written
    const char* name;  // the damaged copy
    // Empty where the copy's name settles the kind. Otherwise it names the kind, or picks a record
    // with --record.
    std::vector<std::string> args;  // after the copy's path
    // Gets the file both as lines and as bytes and changes one of them: lines for a text file,
    // bytes for a binary one. It is a plain function pointer, so the lambdas can capture nothing.
    void (*damage)(std::vector<std::string>& lines, std::string& bytes);
    const char* finding;
  } damages[] = {
      {"a DOOR.SYS a line short", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l.pop_back(); },
       "51 lines: zr -F still reads it, but DOOR.SYS has 52 lines"},
      {"a DOOR.SYS of 19 lines", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l.resize(19); },
       "19 lines: fewer than the 20 a reader needs; DOOR.SYS has 52 lines"},
      {"a line more", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l.push_back("EXTRA"); },
       "53 lines: DOOR.SYS has 52 lines; the rest is not of the format"},
      // (20 and 31 lines are the short forms boards write, notes)
      {"a DOOR.SYS cut after line 35", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l.resize(35); },
       "35 lines: zr -F still reads it, but DOOR.SYS has 52 lines"},
      // (boards write 32: the port's rate and the network node after line 30)
      {"a CHAIN.TXT of 33 lines", "WWIV", "CHAIN.TXT", "CHAIN.TXT", {},
       [](std::vector<std::string>& l, std::string&) { l.insert(l.end(), {"2400", "7400", "EXTRA"}); },
       "33 lines: CHAIN.TXT has 30 lines, and boards write 2 more; the rest is not of the format"},
      {"a blank after a number", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l[14] += " "; },
       "\"30 \": a blank after the number, which Pascal door kits read as 0"},
      {"a word where a number goes", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l[14] = "THIRTY"; }, "\"THIRTY\": not a number value"},
      {"a date not MM/DD/YY", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l[16] = "2026-12-21"; }, "\"2026-12-21\": not a MM/DD/YY value"},
      {"a yes/no line saying maybe", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l[5] = "MAYBE"; }, "\"MAYBE\": not a yes/no value"},
      {"an escape byte shown, not sent", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l[14] = "\x1b[2J"; }, "\"\\x1B[2J\": not a number value"},
      // (handle 0 or less, or none, is a caller on the door's standard I/O)
      {"a DOOR32.SYS telnet call on handle 1", "DOOR32", "door32.sys", "door32.sys", {},
       [](std::vector<std::string>& l, std::string&) {
         l[0] = "2";
         l[1] = "1";
       },
       "a socket whose descriptor is the door's standard output or error (1 or 2), not a socket a door can inherit"},
      {"a DOOR.SYS socket caller on descriptor 2", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l[0] = "COM0:SOCKET2"; },
       "line 1 (port, COM0: local, COM0:STDIO or SOCKETn) \"COM0:SOCKET2\": a socket whose descriptor is"},
      {"a control byte in a text line", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l[10] = "HERE\aTHERE"; },
       "line 11 (calling from) \"HERE\\x07THERE\": a control byte, which a door acts on"},
      {"two blanks after a DORINFO rate", "QUICKBBS", "DORINFO1.DEF", "DORINFO1.DEF", {},
       [](std::vector<std::string>& l, std::string&) { l[4] = "2400  BAUD,N,8,1"; },
       "line 5 (line settings) \"2400  BAUD,N,8,1\": two blanks after the rate, which a door reads as a local caller"},
      {"a constant line not of its form", "FORCE", "DOOR.SYS", "DOOR.SYS", {},
       [](std::vector<std::string>& l, std::string&) { l[40] = "BLUE"; },
       "line 41 (default colour) \"BLUE\": not a number value as this line holds"},
      {"a DOOR32.SYS serial call on handle 0", "DOOR32", "door32.sys", "door32.sys", {},
       [](std::vector<std::string>& l, std::string&) { l[1] = "0"; },
       "a serial call with no port or handle, which no door can inherit"},
      {"a nine-character DORINFO name", "QUICKBBS", "DORINFO1.DEF", "DORINFO10.DEF", {},
       [](std::vector<std::string>&, std::string&) {},
       "the name DORINFO10.DEF has 9 characters before the dot: DOS doors cannot open it"},
      {"a 28-line CALLINFO.BBS read as WILDCAT! 2.0", "GENESIS", "CALLINFO.BBS", "CALLINFO.BBS",
       {"CALLINFO.BBS(WC2)"}, [](std::vector<std::string>&, std::string&) {},
       "28 lines: fewer than the 36 a reader needs; CALLINFO.BBS(WC2) has 36 lines"},
      {"a short SFDOORS.DAT", "SPITFIRE", "SFDOORS.DAT", "SFDOORS.DAT", {},
       [](std::vector<std::string>& l, std::string&) { l.resize(l.size() - 2); },
       "18 lines: fewer than the 20 a reader needs; SFDOORS.DAT has 20 lines"},
      // The run's clock reads 12/22/26 20:17:05.
      {"a BBSDEV.DRP socket on descriptor 1", "BBSDEV", "BBSDEV.DRP", "BBSDEV.DRP", {},
       [](std::vector<std::string>& l, std::string&) {
         l[1] = "socket";
         l[2] = "1";
       },
       "line 3 (comm parameter: the socket's descriptor) \"1\": a socket whose descriptor is the door's standard "
       "output or error (1 or 2), not a socket a door can inherit"},
      {"a BBSDEV.DRP stdio with a parameter", "BBSDEV", "BBSDEV.DRP", "BBSDEV.DRP", {},
       [](std::vector<std::string>& l, std::string&) {
         // As a socket's descriptor 5 would not be one of the two reported above; here it is the
         // pairing with stdio that is wrong.
         l[1] = "stdio";
         l[2] = "5";
       },
       "line 3 (comm parameter: the socket's descriptor) \"5\": a parameter after stdio, which takes none; strict "
       "readers refuse the file"},
      {"a BBSDEV.DRP whose logoff has passed", "BBSDEV", "BBSDEV.DRP", "BBSDEV.DRP", {},
       [](std::vector<std::string>& l, std::string&) { l[10] = "2026-12-22T20:00:00Z"; },
       "a run reading it with -FBBSDEV.DRP would stop: BBSDEV.DRP line 11, the logoff 2026-12-22T20:00:00Z, is "
       "before the run's moment 2026-12-22T20:17:05Z: the caller has no time left"},
      {"a BBSDEV.DRP logoff that is no moment", "BBSDEV", "BBSDEV.DRP", "BBSDEV.DRP", {},
       [](std::vector<std::string>& l, std::string&) { l[10] = "22.12.2026 21:00"; },
       "BBSDEV.DRP line 11 is no logoff: a moment in UTC as YYYY-MM-DDTHH:MM:SSZ, or nothing"},
      {"a PCBOARD.DAT constant changed", "PCB14", "PCBOARD.DAT", "PCBOARD.DAT", {},
       [](std::vector<std::string>& l, std::string&) { l[54] = "ATZ"; },
       "line 55 (modem initialisation) \"ATZ\": not \"ATV1X1E0Q0\" as written here"},
      {"a PCBOARD.DAT(12) a line short", "PCB12", "PCBOARD.DAT", "PCBOARD.DAT", {"PCBOARD.DAT(12)"},
       [](std::vector<std::string>& l, std::string&) { l.pop_back(); },
       "95 lines: PCBOARD.DAT(12) as zr writes it has 96"},
      {"an RBBS-PC.DEF line an item short", "RBBS16", "RBBS-PC.DEF", "RBBS-PC.DEF", {"RBBS-PC.DEF(16)"},
       [](std::vector<std::string>& l, std::string&) { l[0].resize(l[0].rfind(',')); },
       "line 1 (sysop and menu files) \"\"CC\",\"RBBS-PC\",\"CPC15\""},
      {"a truncated EXITINFO.BBS", "RA", "EXITINFO.BBS", "EXITINFO.BBS", {},
       [](std::vector<std::string>&, std::string& b) { b.resize(900); },
       "900 bytes: EXITINFO.BBS is made of 903-byte records"},
      {"a short PCBOARD.SYS", "PCB14", "PCBOARD.SYS", "PCBOARD.SYS", {},
       [](std::vector<std::string>&, std::string& b) { b.resize(100); },
       "100 bytes: PCBOARD.SYS(14) is made of 128-byte records"},
      {"a USERS record past the end", "PCB14", "USERS", "USERS", {"--record", "9"},
       [](std::vector<std::string>&, std::string&) {},
       "record 9 is 0 bytes long; 400 are shown, the missing ones as zero bytes"},
  };
  for (const Damage& t : damages) {
    SCOPED_TRACE(t.what);
    // Each case starts from an empty folder. Record files are updated in place, so a damaged USERS
    // left by one case could otherwise carry over into the next run.
    fs::remove_all(d.path());
    fs::create_directory(d.path());
    ASSERT_EQ(run.run(t.door_type), 0) << run.screen;
    std::string bytes = read_file(d / t.file);
    std::vector<std::string> lines = lines_of(bytes);
    const std::string before = bytes;
    t.damage(lines, bytes);
    // Finds out which form the damage worked on. If the bytes are untouched, the file is put
    // together again from the lines; if they changed, they are used as they are and edits to the
    // lines would be lost.
    if (bytes == before) bytes = joined(lines);
    // The copy may have another name, as DORINFO10.DEF does. The original goes first, so that the
    // folder does not hold both.
    fs::remove(d / t.file);
    write_file(d / t.name, bytes);

    std::vector<std::string> args{std::string("D:\\") + t.name};
    args.insert(args.end(), t.args.begin(), t.args.end());
    EXPECT_EQ(explain(args), 1) << run.screen;
    // The text is looked for from the "Findings:" heading on, so a damaged value that merely
    // appears in the listing above it does not count.
    const auto findings = run.screen.find("\nFindings:\n");
    ASSERT_NE(findings, std::string::npos) << run.screen;
    EXPECT_NE(run.screen.find(t.finding, findings), std::string::npos) << run.screen;
    // Checked for every case, though it matters most for the line holding an ESC: the explanation
    // must print it as \x1B, since the raw byte would act on the sysop's terminal.
    EXPECT_EQ(run.screen.find('\x1b'), std::string::npos) << "a file's escape reached the console";
  }
}

// The logoff of a BBSDEV.DRP is read against the run's clock: sound as
// written, a finding once that clock has passed it.
TEST_F(Explain, ALogoffReadAgainstTheRunsClock) {
  ASSERT_EQ(run.run("BBSDEV"), 0) << run.screen;
  EXPECT_EQ(explain({"D:\\BBSDEV.DRP"}), 0) << run.screen;
  // One day on, from 12/22 to 12/23, stays within the month, so adding to the day gives a valid
  // date. The file is not written again: the moving clock alone turns a sound file into one with a
  // finding.
  DateTime later = test::kNow;
  later.day += 1;
  run.clock.set(later);
  EXPECT_EQ(explain({"D:\\BBSDEV.DRP"}), 1) << run.screen;
  // The ! at the start of a row marks a line that has a finding.
  EXPECT_TRUE(says("!   11  time of logoff, UTC")) << run.screen;
  EXPECT_TRUE(says(": the caller has no time left\n")) << run.screen;
}

// zr's own logs: ACTIVITY.QVX a record a line, then the last (or the one
// --record names) field by field; ERRORS.QVX a failure a line, a run-time
// error read back into its number, its words and its section.
TEST_F(Explain, TheActivityAndErrorLogs) {
  // The text after -A becomes the record's door note, with underscores turned into blanks:
  // GAME_ONE is logged as "GAME ONE". Two runs are needed to show that the second record follows
  // the first.
  ASSERT_EQ(run.run("FORCE -AGAME_ONE"), 0) << run.screen;
  ASSERT_EQ(run.run("FORCE -AGAME_TWO"), 0) << run.screen;
  EXPECT_EQ(explain({"C:\\PCB\\ACTIVITY.QVX"}), 0) << run.screen;
  EXPECT_TRUE(says("\nexplained as ACTIVITY.QVX (by its name)\n")) << run.screen;
  EXPECT_TRUE(says("\n       1  12/22/26  20:17  JOHN Q PUBLIC                   GAME ONE\n")) << run.screen;
  EXPECT_TRUE(says("\n       2  12/22/26  20:17  JOHN Q PUBLIC                   GAME TWO\n")) << run.screen;
  // A record is 69 bytes, so the second starts at offset 69. With no --record given, the last one
  // is shown field by field.
  EXPECT_TRUE(says("  record 2 of 2, at offset 69\n")) << run.screen;
  // The offset counts from the start of the record, not of the file, and the 8 characters of the
  // note are padded to the field's 20.
  EXPECT_TRUE(says("      30     20  door note      \"GAME TWO            \"\n")) << run.screen;
  EXPECT_EQ(explain({"C:\\PCB\\ACTIVITY.QVX", "--record", "1"}), 0) << run.screen;
  EXPECT_TRUE(says("\"GAME ONE            \"\n")) << run.screen;
  // When one record is asked for, the list of all records is left out too; otherwise the other
  // note would still be on the screen.
  EXPECT_FALSE(says("GAME TWO")) << run.screen;

  // Two records make 138 bytes. The first case overwrites 10 bytes from 69 + 50 = 119, so the
  // 8-byte date reads "2026-12-" and the length stays 138. The second replaces the last byte, at
  // 69 + 68 = 137. The third adds 4 bytes, and 142 is no multiple of 69.
  const std::string log = read_file(c / "PCB/ACTIVITY.QVX");
  struct Damage {
    std::string bytes;
    const char* finding;
  } damages[] = {
      {log.substr(0, 69) + log.substr(69, 50) + "2026-12-22" + log.substr(129), "record 2 date \"2026-12-\": not MM/DD/YY"},
      {log.substr(0, 69 + 68) + "?", "record 2 graphics \"?\": not Y or N"},
      {log + "JOHN", "142 bytes: ACTIVITY.QVX is made of 69-byte records"},
  };
  for (const Damage& t : damages) {
    write_file(c / "PCB/ACTIVITY.QVX", t.bytes);
    EXPECT_EQ(explain({"C:\\PCB\\ACTIVITY.QVX"}), 1) << run.screen;
    EXPECT_TRUE(says(t.finding)) << run.screen;
  }
  // Reads the screen of the last case, so the order of the table matters. Its 142 bytes hold two
  // whole records, and the next one goes at 2 * 69 = 138, over the stray bytes.
  EXPECT_TRUE(says("a run with -A writes its record at offset 138")) << run.screen;

  // Two failures of different form for the log: an unknown door type logs words only, and a
  // missing input folder logs a numbered error with its section.
  EXPECT_EQ(run.run("QBBS"), 1);
  EXPECT_EQ(run.run("FORCE C:\\PCBX"), 1);
  EXPECT_EQ(explain({"D:\\ERRORS.QVX"}), 0) << run.screen;
  EXPECT_TRUE(says("\n     1  12-22-2026  20:17:05  \"Unrecognized File Format\"\n")) << run.screen;
  // A numbered error takes a second row, which spells out the number and the section. The plain
  // words above need none.
  EXPECT_TRUE(says("\n     2  12-22-2026  20:17:05  \"ERROR #  76 in sub READ-DAT .\"\n"
                   "                              error 76 (no such folder) in READ-DAT\n"))
      << run.screen;
  EXPECT_TRUE(says("2 failures logged; the last on 12-22-2026 at 20:17:05")) << run.screen;
  std::string errors = read_file(d / "ERRORS.QVX");
  // The line has the right shape but month 13 and day 40, so the date's values must be checked and
  // not just its digits and dashes.
  write_file(d / "ERRORS.QVX", errors + "13-40-2026  20:17:05  Unrecognized File Format\r\n");
  EXPECT_EQ(explain({"D:\\ERRORS.QVX"}), 1) << run.screen;
  EXPECT_TRUE(says("!    3  \"13-40-2026  20:17:05  Unrecognized File Format\"\n")) << run.screen;
  EXPECT_TRUE(says("line 3 \"13-40-2026  20:17:05  Unrecognized File Format\": not MM-DD-YYYY")) << run.screen;
}

// ZR.DAT by the lines its reader fills, and the values a run would trip on.
TEST_F(Explain, ZrDatLineByLine) {
  EXPECT_EQ(explain({"C:\\PCB\\ZR.DAT"}), 0) << run.screen;
  EXPECT_TRUE(says("\n     8  doorway output kind"));
  EXPECT_TRUE(says("\nNo findings: a sound ZR.DAT.\n"));
  struct Case {
    const char* bytes;
    const char* finding;
  } cases[] = {
      {"B\r\nS\r\nX\r\nCOM1\r\n\r\nH\r\nD:\\\r\n", "7 lines: ZR.DAT needs 8"},
      {"B\r\nS\r\nX\r\nCOM1\r\nFAST\r\nH\r\nD:\\\r\nDOOR.SYS\r\n",
       "line 5 (locked connect rate) \"FAST\": not a rate"},
      {"B\r\nS\r\nX\r\nCOM1\r\n19200\r\nH\r\nD:\\\r\nDOORSYS\r\n",
       "line 8 (doorway output kind) \"DOORSYS\": not an output kind (zr --help lists them), so a run with -D fails"},
  };
  for (const Case& t : cases) {
    write_file(c / "PCB/ZR.DAT", t.bytes);
    EXPECT_EQ(explain({"C:\\PCB\\ZR.DAT"}), 1) << t.finding;
    EXPECT_TRUE(says(t.finding)) << run.screen;
  }
}

// In these cases nothing is explained: the screen stays empty, the exit code is 1, and standard
// error gets exactly one line.
TEST_F(Explain, WhatCannotBeExplainedGoesToStandardError) {
  struct Case {
    std::vector<std::string> args;
    // A std::string, unlike the literals in the other tables, because one message contains the
    // path of the temporary folder.
    std::string error_line;
  } cases[] = {
      {{}, "zr: name the file to explain; zr --explain FILE [KIND] [--record N]"},
      {{"D:\\NOWHERE\\DOOR.SYS"},
       "zr: cannot read D:\\NOWHERE\\DOOR.SYS (" + (d / "NOWHERE/DOOR.SYS").string() +
           "): no such folder; check the file's path"},
      {{"D:\\NOTES.TXT"}, ""},
      {{"C:\\PCB\\ZR.DAT", "NOSUCH.KIND"},
       "zr: NOSUCH.KIND is not a kind of file zr reads or writes (zr --help lists them)"},
      {{"C:\\PCB\\ZR.DAT", "--record", "0"},
       "zr: --record takes a record number from 1; zr --explain FILE [KIND] [--record N]"},
  };
  // The file has to exist, or the third case would fail as unreadable before its name was looked
  // at.
  write_file(d / "NOTES.TXT", "HELLO\r\n");
  // Fills in the message left empty in the third row, so the index has to follow if rows are added
  // or moved above it.
  cases[2].error_line = "zr: NOTES.TXT is not the name of a file zr reads or writes; give its kind (zr --help lists "
                        "them): zr --explain FILE KIND";
  for (const Case& t : cases) {
    EXPECT_EQ(explain(t.args), 1);
    EXPECT_EQ(run.screen, "");
    EXPECT_EQ(run.errors, std::vector<std::string>{t.error_line});
  }
  // Given its kind, any file is explained by it.
  EXPECT_EQ(explain({"D:\\NOTES.TXT", "door.sys"}), 1);
  // The kind was typed in lower case and is reported in the catalogue's spelling, so case does not
  // matter in the argument.
  EXPECT_TRUE(says("\nexplained as DOOR.SYS (as given)\n"));
  EXPECT_TRUE(says("1 line: fewer than the 20 a reader needs"));
}

// Bounded whatever the shape: a file of a million short lines explains in
// about as many lines as its format has (a log: its last 1,000 records),
// the rest counted on one line, the verdict still given. (What is read of
// a file stops at its first MiB.)
TEST_F(Explain, DenseLinesShowAtMostTheLinesAFormatHas) {
  ASSERT_EQ(run.run("FORCE"), 0);
  const std::string door_sys = read_file(d / "DOOR.SYS");
  std::string million_x, stamped;
  // At 3 bytes a line this makes 3,000,000 bytes, past the 1 MiB that is read. The 5,000 log lines
  // of 39 bytes and the 3,000 records of 69 stay below it, so their hidden lines can be counted
  // exactly.
  for (int k = 0; k < 1000000; ++k) million_x += "x\r\n";
  for (int k = 0; k < 5000; ++k) stamped += "12-22-2026  20:17:05  Run Interrupted\r\n";
  std::string activity;
  // Has to come to exactly one record: 30 + 20 + 8 + 5 + 5 + 1 = 69 bytes. A byte more or less
  // would shift every later record.
  for (int k = 0; k < 3000; ++k) activity += std::string(30, 'N') + std::string(20, 'D') + "12/22/2620:17 2400Y";
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    // The layout's own lines plus some room for headings, findings and the verdict. The log of
    // bare LFs needs 2 * 1000, since each line shown has a finding as well.
    std::size_t most_lines;  // of the explanation (a log: a line and a finding for each record shown)
    const char* says;
  } cases[] = {
      {"a DOOR.SYS, then a million lines", "DOOR.SYS", door_sys + million_x, 52 + 20,
       "lines beyond the layout, not shown)"},
      {"a DOOR32.SYS after a million empty lines", "DOOR32.SYS", std::string(1000000, '\n') + "2\n5\n", 11 + 30,
       "1000002 lines: DOOR32.SYS has 11 lines"},
      {"an ERRORS.QVX of a MiB of LF", "ERRORS.QVX", std::string(FileSystem::kReadLimit, '\n'), 2 * 1000 + 20,
       "(1047576 earlier lines, not shown)"},
      {"an ERRORS.QVX of 5,000 failures", "ERRORS.QVX", stamped, 1000 + 20, "(4000 earlier lines, not shown)"},
      {"an ACTIVITY.QVX of 3,000 records", "ACTIVITY.QVX", activity, 1000 + 40,
       "(2000 earlier records, not shown)"},
      {"a ZR.DAT, then a million lines", "ZR.DAT", read_file(c / "PCB/ZR.DAT") + million_x, 8 + 20,
       "lines more, not read, not shown)"},
      {"a PCBOARD.DAT of a million lines", "PCBOARD.DAT", million_x, 400, "lines more, not shown)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    write_file(d / k.file, k.bytes);
    // The exit code is not checked, because the table mixes well-formed logs with files that have
    // findings.
    explain({std::string("D:\\") + k.file});
    std::size_t lines = 0;
    for (char ch : run.screen) lines += ch == '\n';
    // The message is cut to 2,000 characters: if the bound is broken, the screen may be huge.
    EXPECT_LE(lines, k.most_lines) << run.screen.substr(0, 2000);
    EXPECT_TRUE(says(k.says)) << run.screen.substr(0, 4000);
    // In lower case this matches the "No findings" verdict but not the "Findings:" heading, so a
    // file with findings must carry the word elsewhere too.
    EXPECT_TRUE(says("finding")) << "the verdict";
  }
}

}  // namespace
}  // namespace zr
