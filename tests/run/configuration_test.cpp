// The configuration file: every key in [board] and in [node N], "{node}" in
// the folders, who wins over whom, and each malformed file with its "zr: "
// line, through runs of the built zr on the sample BBS.
#include "run/configuration.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/harness.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::string with_node(std::string text, const std::string& node) {
  for (auto at = text.find("{node}"); at != std::string::npos; at = text.find("{node}")) text.replace(at, 6, node);
  return text;
}

// Every key, in [board] and in [node 3]: the value as written (backslashes
// plain), "{node}" expanded in a folder and nowhere else; a [node 4] section
// gives node 3 nothing (the line is the [node 3] value's own).
TEST(ConfigurationFile, EveryKeyInBoardAndInItsNodeSection) {
  for (const ConfigKey& k : configuration_keys()) {
    const bool folder = k.kind == ValueKind::folder || k.kind == ValueKind::drives;
    const std::string written = std::string(k.example) + (folder ? "{node}" : "");
    for (const char* section : {"board", "node 3", "NODE 003"}) {
      const std::string text = "; a comment\n# another\n[" + std::string(section) + "]\n  " + std::string(k.key) +
                               "   =   " + written + "  \r\n[node 4]\n" + std::string(k.key) + " = " + std::string(k.example) + "\n";
      Configuration c;
      try {
        c = parse_configuration("/etc/pelorix/zr.conf", text, "3");
      } catch (const Failure& f) {
        FAIL() << f.plain();
      }
      const ConfiguredValue* v = c.find(k.key);
      ASSERT_NE(v, nullptr) << k.key << " in " << section;
      EXPECT_EQ(v->value, folder ? with_node(written, "3") : written) << k.key << " in " << section;
      EXPECT_EQ(c.where(*v), "zr.conf line 4") << k.key;
      EXPECT_EQ(c.values.size(), 1u) << k.key;
    }
  }
}

// "{node}" in every folder, for the -N node; without -N, node 1.
TEST(ConfigurationFile, NodeMarkInEveryFolder) {
  const std::string text =
      "[board]\ninput = C:\\PCB\\NODE{node}\\\noutput = /srv/doors/{node}/{node}\nerrors = E:\\{node}\\\n"
      "activity = C:\\LOG{node}\\\ndoorway = D:\\DOORWAY\\NODE{node}\\\ndrives = C=/srv/bbs/node{node}\n"
      "board = NODE {node}\n";
  struct Case {
    const char* node;
    const char* mark;
  } cases[] = {{"7", "7"}, {"12", "12"}, {"", "1"}};
  for (const Case& n : cases) {
    const Configuration c = parse_configuration("zr.conf", text, n.node);
    EXPECT_EQ(c.find("input")->value, with_node("C:\\PCB\\NODE{node}\\", n.mark));
    EXPECT_EQ(c.find("output")->value, with_node("/srv/doors/{node}/{node}", n.mark));
    EXPECT_EQ(c.find("errors")->value, with_node("E:\\{node}\\", n.mark));
    EXPECT_EQ(c.find("activity")->value, with_node("C:\\LOG{node}\\", n.mark));
    EXPECT_EQ(c.find("doorway")->value, with_node("D:\\DOORWAY\\NODE{node}\\", n.mark));
    EXPECT_EQ(c.find("drives")->value, with_node("C=/srv/bbs/node{node}", n.mark));
    EXPECT_EQ(c.find("board")->value, "NODE {node}");  // no folder: as written
    EXPECT_EQ(c.node_given, *n.node != '\0');
    EXPECT_TRUE(c.names_nodes);
  }
}

// The sample BBS on drives C and D, its ZR.DAT taken away unless a case
// keeps it, and a configuration file beside them.
struct Board {
  TempDir c, d, etc;
  fs::path conf = etc / "zr.conf";
  explicit Board(const std::string& text, bool keep_zr_dat = false) {
    test::make_sample_bbs(c.path());
    if (!keep_zr_dat) fs::remove(c / "PCB" / "ZR.DAT");
    for (const char* folder : {"BOARD", "NODE", "ENV", "CLI", "NODE2", "NODE3"}) fs::create_directories(d / folder);
    test::write_file(conf, text);
  }
  std::map<std::string, std::string> env(std::map<std::string, std::string> more = {}) const {
    more.emplace("QVXCONF", conf.string());
    more.emplace("QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string());
    return more;
  }
};

// Each key reaches the run it configures: runs of the built zr with no
// variable but QVXCONF, every folder and the drive map from the file.
TEST(ConfigurationFile, EveryKeyReachesTheRun) {
  using Probe = bool (*)(const fs::path& c, const fs::path& d, const test::ProcessResult& r);
  struct Case {
    const char* lines;  // added to [board]
    std::vector<std::string> args;
    Probe probe;
  } cases[] = {
      {"board = THE HUB\nsysop_first = SAM\nsysop_last = OP\n", {"QUICKBBS"},
       [](const fs::path&, const fs::path& d, const test::ProcessResult&) {
         const auto l = test::crlf_lines(test::read_file(d / "OUT" / "DORINFO1.DEF"));
         return l.at(0) == "THE HUB" && l.at(1) == "SAM" && l.at(2) == "OP";
       }},
      {"port = COM3\n", {"--check", "FORCE"},
       [](const fs::path&, const fs::path&, const test::ProcessResult& r) {
         return r.out.find("serial port, until PCBOARD.SYS gives its digit: COM3 (zr.conf line") != std::string::npos;
       }},
      {"locked_rate = 19200\n", {"FORCE"},
       [](const fs::path&, const fs::path& d, const test::ProcessResult&) {
         return test::crlf_lines(test::read_file(d / "OUT" / "DOOR.SYS")).at(1) == "19200";
       }},
      {"handshake = F\n", {"--check", "FORCE"},
       [](const fs::path&, const fs::path&, const test::ProcessResult& r) {
         return r.out.find("handshake letter for PCBOARD.DAT, H or F: F (zr.conf line") != std::string::npos;
       }},
      {"doorway = D:\\WAY{node}\\\ndoorway_kind = DOOR32.SYS\n", {"FORCE", "-D", "-N5"},
       [](const fs::path&, const fs::path& d, const test::ProcessResult&) { return fs::exists(d / "WAY5" / "door32.sys"); }},
      {"activity = D:\\LOG\\\n", {"FORCE", "-AGAME"},
       [](const fs::path& c, const fs::path& d, const test::ProcessResult&) {
         return fs::file_size(d / "LOG" / "ACTIVITY.QVX") == 69 && !fs::exists(c / "PCB" / "ACTIVITY.QVX");
       }},
      {"", {"FORCEE"},  // errors = D:\ of the base
       [](const fs::path&, const fs::path& d, const test::ProcessResult& r) {
         return r.exit_code == 1 && fs::exists(d / "ERRORS.QVX");
       }},
      {"ports = COM2=/dev/null\n", {"--check", "FORCE"},
       [](const fs::path&, const fs::path&, const test::ProcessResult& r) {
         return r.out.find("serial port: COM2 is /dev/null") != std::string::npos;
       }},
      {"case = lower\n", {"FORCE"},
       [](const fs::path&, const fs::path& d, const test::ProcessResult&) { return fs::exists(d / "OUT" / "door.sys"); }},
      {"native = Y\n", {"FORCE"},
       [](const fs::path&, const fs::path& d, const test::ProcessResult&) { return fs::exists(d / "OUT" / "door.sys"); }},
      {"keep = Y\n", {"--check", "FORCE"},
       [](const fs::path&, const fs::path&, const test::ProcessResult& r) {
         return r.out.find("ok    setting: keep = Y (zr.conf line") != std::string::npos;
       }},
      {"quiet = Y\n", {"FORCE"},
       [](const fs::path&, const fs::path& d, const test::ProcessResult& r) {
         return r.exit_code == 0 && r.out.empty() && fs::exists(d / "OUT" / "DOOR.SYS");
       }},
      {"sysop_password = SECRET\n", {"GAP"},
       [](const fs::path&, const fs::path& d, const test::ProcessResult&) {
         return test::read_file(d / "OUT" / "GAPBBS.CNF").find("SECRET") != std::string::npos;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    Board b("");
    for (const char* folder : {"OUT", "WAY5", "LOG"}) fs::create_directories(b.d / folder);
    test::write_file(b.conf, "[board]\ndrives = C=" + b.c.path().string() + ";D=" + b.d.path().string() +
                                 "\ninput = C:\\PCB\\\noutput = D:\\OUT\\\nerrors = D:\\\n" + k.lines);
    // QVXPORTS set empty: the file's ports, and none of the machine's own.
    const std::string ports = std::string(k.lines).find("ports") == 0 ? "" : "COM1=;COM2=;COM3=;COM4=";
    const test::ProcessResult r =
        test::run_zr(k.args, {{"QVXCONF", b.conf.string()}, {"QVXPORTS", ports}}, b.c.path());
    EXPECT_TRUE(k.probe(b.c.path(), b.d.path(), r)) << r.out << r.err;
  }
}

// Who wins: the command line over the environment over the file; [node N]
// over [board]; ZR.DAT in the input folder over both for its values. The
// board name is line 1 of DORINFO<node>.DEF; the folder it lands in shows
// whose output folder won.
TEST(ConfigurationFile, WhoWins) {
  const std::string board = "[board]\ninput = C:\\PCB\\\nerrors = D:\\\nboard = THE BOARD\noutput = D:\\BOARD\\\n";
  const std::string node2 = "[node 2]\nboard = THE NODE\noutput = D:\\NODE\\\n";
  struct Case {
    const char* what;
    std::string conf;
    bool keep_zr_dat;
    std::map<std::string, std::string> env;
    std::vector<std::string> args;
    const char* file;   // under D
    const char* line1;  // the board name
  } cases[] = {
      {"board section alone", board, false, {}, {"QUICKBBS", "-N2"}, "BOARD/DORINFO2.DEF", "THE BOARD"},
      {"node section over board section", board + node2, false, {}, {"QUICKBBS", "-N2"}, "NODE/DORINFO2.DEF",
       "THE NODE"},
      {"another node's section is not read", board + node2, false, {}, {"QUICKBBS", "-N3"}, "BOARD/DORINFO3.DEF",
       "THE BOARD"},
      {"ZR.DAT over board section", board, true, {}, {"QUICKBBS", "-N2"}, "BOARD/DORINFO2.DEF",
       "THE SAMPLE BOARD"},
      {"ZR.DAT over node section", board + node2, true, {}, {"QUICKBBS", "-N2"}, "NODE/DORINFO2.DEF",
       "THE SAMPLE BOARD"},
      {"environment over board section", board, false, {{"QVXOUT", "D:\\ENV"}}, {"QUICKBBS", "-N2"},
       "ENV/DORINFO2.DEF", "THE BOARD"},
      {"environment over node section", board + node2, false, {{"QVXOUT", "D:\\ENV"}}, {"QUICKBBS", "-N2"},
       "ENV/DORINFO2.DEF", "THE NODE"},
      {"an empty variable leaves the file's value", board, false, {{"QVXOUT", ""}}, {"QUICKBBS", "-N2"},
       "BOARD/DORINFO2.DEF", "THE BOARD"},
      {"command line over environment", board, false, {{"QVXOUT", "D:\\ENV"}},
       {"QUICKBBS", "C:\\PCB", "D:\\CLI", "-N2"}, "CLI/DORINFO2.DEF", "THE BOARD"},
      {"command line over node section", board + node2, false, {}, {"QUICKBBS", "C:\\PCB", "D:\\CLI", "-N2"},
       "CLI/DORINFO2.DEF", "THE NODE"},
      {"command line over board section", board, false, {}, {"QUICKBBS", "C:\\PCB", "D:\\CLI", "-N2"},
       "CLI/DORINFO2.DEF", "THE BOARD"},
  };
  for (const Case& k : cases) {
    Board b(k.conf, k.keep_zr_dat);
    const test::ProcessResult r = test::run_zr(k.args, b.env(k.env), b.c.path());
    ASSERT_EQ(r.exit_code, 0) << k.what << "\n" << r.err;
    const fs::path written = b.d / k.file;
    ASSERT_TRUE(fs::exists(written)) << k.what;
    EXPECT_EQ(test::crlf_lines(test::read_file(written)).at(0), k.line1) << k.what;
  }
}

// Without ZR.DAT and without a configuration file the run still fails as
// it always has; with one, every value the file leaves out has its default.
TEST(ConfigurationFile, ZrDatOptionalOnlyWithAFile) {
  Board b("[board]\ninput = C:\\PCB\\\noutput = D:\\BOARD\\\nerrors = D:\\\n");
  const test::ProcessResult with = test::run_zr({"QUICKBBS"}, b.env(), b.c.path());
  ASSERT_EQ(with.exit_code, 0) << with.err;
  const std::vector<std::string> lines = test::crlf_lines(test::read_file(b.d / "BOARD" / "DORINFO1.DEF"));
  EXPECT_EQ(lines.at(0), "BBS");
  EXPECT_EQ(lines.at(1), "SYSOP");
  EXPECT_EQ(lines.at(2), "");

  const test::ProcessResult without =
      test::run_zr({"QUICKBBS"}, b.env({{"QVXCONF", ""}, {"QVXIN", "C:\\PCB"}, {"QVXERR", "D:\\"}}), b.c.path());
  EXPECT_EQ(without.exit_code, 1);
  EXPECT_NE(without.err.find("ZR.DAT"), std::string::npos) << without.err;
}

// A sysop the configuration file names makes a caller of that name the
// sysop (DOOR.SYS line 10 "SYSOP"); without one, the default "SYSOP" names
// nobody, and the caller keeps his name.
TEST(ConfigurationFile, ASysopNamedOnlyByTheFile) {
  const std::string board = "[board]\ninput = C:\\PCB\\\noutput = D:\\BOARD\\\nerrors = D:\\\n";
  for (const bool named : {true, false}) {
    SCOPED_TRACE(named ? "named" : "not named");
    Board b(board + (named ? "sysop_first = SAM\nsysop_last = SYSOP\n" : ""));
    test::write_file(b.c / "PCB" / "DOOR32.SYS",
                     "2\r\n5\r\n38400\r\nB\r\n42\r\nSam Sysop\r\nSam\r\n20\r\n45\r\n1\r\n1\r\n");
    const test::ProcessResult r = test::run_zr({"FORCE", "-FDOOR32.SYS"}, b.env(), b.c.path());
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::vector<std::string> lines = test::crlf_lines(test::read_file(b.d / "BOARD" / "DOOR.SYS"));
    EXPECT_EQ(lines.at(9), named ? "SYSOP" : "Sam Sysop");  // 10 the caller's name, SYSOP for the sysop
  }
}

// Each malformed file, and one that cannot be read: exit code 1, the
// failure in READ-CFG, its "zr: " line naming file, line and key.
TEST(ConfigurationFile, MalformedFileFailsNamingFileLineAndKey) {
  struct Case {
    std::string text;
    const char* line;  // after "zr: <file> "
  } cases[] = {
      {"[board]\nboard = THE HUB\nborad = X\n", "line 3: unknown key 'borad' (did you mean 'board'?)"},
      {"[board]\nwhatever = X\n", "line 2: unknown key 'whatever' (zr --init lists the keys)"},
      {"[bord]\nboard = X\n", "line 1: unknown section [bord] (did you mean [board]?)"},
      // a file an editor began with the UTF-8 byte order mark
      {"\xEF\xBB\xBF[bord]\nboard = X\n", "line 1: unknown section [bord] (did you mean [board]?)"},
      {"[nodes 2]\n", "line 1: unknown section [nodes 2] (did you mean [node N]?)"},
      {"[elsewhere]\n", "line 1: unknown section [elsewhere]; the sections are [board] and [node N]"},
      {"[board]\n[node two]\nboard = X\n", "line 2: [node two] names no node; give 1 to 3 digits, as in [node 3]"},
      {"[node 1234]\n", "line 1: [node 1234] names no node; give 1 to 3 digits, as in [node 3]"},
      {"[board\n", "line 1: a section line needs its closing ]"},
      {"board = X\n", "line 1: key 'board' stands before any section; put it under [board] or [node N]"},
      {"[board]\njust words\n", "line 2: not a key = value line, nor a [section]"},
      {"[board]\nboard = A\n\nboard = B\n", "line 4: key 'board' is given twice in [board] (line 2 and line 4)"},
      {"[board]\nport = COM12\n", "line 2: 'COM12' is no value for key 'port'; write COM0 to COM9"},
      {"[board]\nlocked_rate = fast\n",
       "line 2: 'fast' is no value for key 'locked_rate'; write the rate in digits (19200), or nothing for none"},
      {"[board]\nhandshake = X\n",
       "line 2: 'X' is no value for key 'handshake'; write H (hardware), F (software), or nothing for none"},
      {"[board]\ndoorway_kind = DOOR.SIS\n",
       "line 2: 'DOOR.SIS' is no value for key 'doorway_kind'; write an output kind such as DOOR.SYS (zr --help "
       "lists them)"},
      {"[board]\ndrives = C:/srv\n",
       "line 2: 'C:/srv' is no value for key 'drives'; write drive letters onto folders: C=/srv/bbs/c;D=/mnt/d"},
      {"[board]\nports = COM2:/dev/ttyS1\n",
       "line 2: 'COM2:/dev/ttyS1' is no value for key 'ports'; write ports onto devices: COM2=/dev/ttyUSB0;COM1="},
      {"[board]\ncase = upper\n", "line 2: 'upper' is no value for key 'case'; write lower, or nothing for names "
                                  "as written"},
      {"[board]\nquiet = maybe\n", "line 2: 'maybe' is no value for key 'quiet'; write Y or N"},
      {std::string("[board]\nboard = A") + '\0' + "B\n", "line 2: a NUL byte; the file is no text"},
      {"[board]\nboard = " + std::string(5000, 'A') + "\n", "line 2: longer than 4094 characters"},
  };
  for (const Case& k : cases) {
    Board b(k.text);
    const test::ProcessResult r =
        test::run_zr({"FORCE"}, b.env({{"QVXIN", "C:\\PCB"}, {"QVXERR", "D:\\"}}), b.c.path());
    EXPECT_EQ(r.exit_code, 1) << k.line;
    EXPECT_EQ(r.err, "zr: " + b.conf.string() + " " + k.line + "\n") << k.line;
    EXPECT_NE(test::read_file(b.d / "ERRORS.QVX").find("ERROR #  5 in sub READ-CFG ."), std::string::npos)
        << k.line;
    EXPECT_FALSE(fs::exists(b.d / "DOOR.SYS")) << k.line;
  }

  // A file QVXCONF names that is not there, cannot be read, or is no plain
  // file (a folder, a pipe that would hold the run) is a failure, never skipped.
  Board b("[board]\n");
  fs::permissions(b.conf, fs::perms::none);
  fs::create_directories(b.etc / "folder.conf");
  ASSERT_EQ(::mkfifo((b.etc / "pipe.conf").c_str(), 0600), 0);
  struct Unreadable {
    fs::path conf;
    const char* why;
    const char* logged;  // its line in ERRORS.QVX, after the date and time
  } unreadable[] = {
      {b.etc / "missing.conf", "no such file", "ERROR #  53 in sub READ-CFG ."},
      {b.conf, "permission denied", "ERROR #  70 in sub READ-CFG ."},
      {b.etc / "folder.conf", "it is a folder, not a file", "ERROR #  75 in sub READ-CFG ."},
      {b.etc / "pipe.conf", "it is a pipe or a device, not a plain file; a host file must be one",
       "ERROR #  75 in sub READ-CFG ."},
  };
  for (const Unreadable& k : unreadable) {
    if (k.conf == b.conf && ::geteuid() == 0) continue;  // root reads it anyway
    const test::ProcessResult r =
        test::run_zr({"FORCE"}, b.env({{"QVXCONF", k.conf.string()}, {"QVXIN", "C:\\PCB"}, {"QVXERR", "D:\\"}}),
                     b.c.path());
    EXPECT_EQ(r.exit_code, 1) << k.conf;
    EXPECT_EQ(r.err, "zr: cannot read the configuration file " + k.conf.string() + ": " + k.why +
                         "; QVXCONF names it (QVXCONF= for none)\n");
    EXPECT_NE(test::read_file(b.d / "ERRORS.QVX").find(std::string("  ") + k.logged + "\r\n"), std::string::npos)
        << k.conf;
    EXPECT_FALSE(fs::exists(b.d / "DOOR.SYS")) << k.conf;
    fs::remove(b.d / "ERRORS.QVX");
  }
}

// zr --init prints a file that reads without a fault and sets nothing;
// each key stands in it once, in table order, with what holds without it
// and an example, and with every example's ";" taken away each key is set.
TEST(ConfigurationFile, InitPrintsEveryKeyCommented) {
  TempDir cwd;
  const test::ProcessResult r = test::run_zr({"--init"}, {}, cwd.path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(parse_configuration("zr.conf", r.out, "").values.empty());

  std::string uncommented;
  std::size_t at = 0;
  for (const ConfigKey& k : configuration_keys()) {
    const std::string line = ";" + std::string(k.key) + " = " + std::string(k.example) + "\n";
    const std::size_t found = r.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << k.key << " missing or out of order";
    EXPECT_NE(r.out.rfind(";   without it: " + std::string(k.fallback) + "\n", found), std::string::npos) << k.key;
    at = found + line.size();
    uncommented += line.substr(1);
  }
  const Configuration all = parse_configuration("zr.conf", "[board]\n" + uncommented, "2");
  EXPECT_EQ(all.values.size(), configuration_keys().size());
}

// --check names the file and the node it was read for, and where each
// value came from: a line of the file, a variable, ZR.DAT's own lines.
TEST(ConfigurationFile, CheckTellsWhereEachValueCameFrom) {
  Board b("[board]\n"
          "input = C:\\PCB\\\n"
          "board = THE HUB\n"
          "errors = D:\\\n"
          "output = D:\\BOARD\\\n"
          "sysop_password = HIDDEN\n"
          "[node 2]\n"
          "sysop_first = NODE\n");
  const test::ProcessResult r = test::run_zr({"--check", "FORCE", "-N2"}, b.env({{"QVXOUT", "D:\\ENV"}}), b.c.path());
  EXPECT_EQ(r.exit_code, 0) << r.out;
  for (const std::string& line : {
           "ok    configuration file: " + b.conf.string() + ", read for node 2",
           std::string("ok    setting: input = C:\\PCB\\ (zr.conf line 2)"),
           std::string("ok    setting: output = D:\\ENV (QVXOUT)"),
           std::string("ok    setting: errors = D:\\ (zr.conf line 4)"),
           std::string("ok    setting: sysop_password = (not shown) (zr.conf line 6)"),
           std::string("ok    board name: THE HUB (zr.conf line 3)"),
           std::string("ok    sysop's first name: NODE (zr.conf line 8)"),
           std::string("ok    sysop's last name: none (not set: none)"),
       }) {
    EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
  }
  EXPECT_EQ(r.out.find("HIDDEN"), std::string::npos);

  const test::ProcessResult bad = test::run_zr({"--check", "FORCE"}, b.env({{"QVXCONF", (b.etc / "none").string()}}),
                                               b.c.path());
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_NE(bad.out.find("FAIL  configuration file: cannot read the configuration file "), std::string::npos) << bad.out;
  EXPECT_NE(bad.out.find("The run would fail: the configuration file is the first thing to fix.\n"), std::string::npos);
}

}  // namespace
}  // namespace zr
