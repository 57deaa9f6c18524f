#include "run/command_line.hpp"

#include "run/command.hpp"

#include <gtest/gtest.h>

#include "textio/failure.hpp"
#include "support/harness.hpp"
#include "textio/text.hpp"

namespace zr {
namespace {

struct Parsed {
  ParseResult result;
  RunSettings s;
};

Parsed parse(const std::string& tail, std::map<std::string, std::string> env = {}) {
  MapEnvironment e(std::move(env));
  Parsed p{ParseResult::run, {}};
  PathCompletion paths;
  p.result = parse_command_line(tail, e, p.s, paths);
  return p;
}

TEST(CommandLine, EmptyOrBlankLineShowsUsage) {
  EXPECT_EQ(parse("").result, ParseResult::usage);
  EXPECT_EQ(parse("    ").result, ParseResult::usage);
}

TEST(CommandLine, PositionalsAndPaths) {
  struct Case {
    const char* tail;
    std::map<std::string, std::string> env;
    const char* door_type;
    const char* input;
    const char* output;
  } cases[] = {
      // lower case is upper-cased; QVXOUT unset gives the completed QVXIN
      {"pcb14 c:\\bbs", {}, "PCB14", "C:\\BBS\\", ""},
      {"pcb14 c:\\bbs", {{"QVXIN", "D:\\pcb"}}, "PCB14", "C:\\BBS\\", "D:\\pcb\\"},
      {"pcb14 c:\\bbs", {{"QVXOUT", "E:\\out\\"}}, "PCB14", "C:\\BBS\\", "E:\\out\\"},
      {"FORCE", {{"QVXIN", "D:\\PCB"}}, "FORCE", "D:\\PCB\\", "D:\\PCB\\"},
      {"FORCE C:\\A\\ C:\\B", {{"QVXIN", "D:\\PCB"}}, "FORCE", "C:\\A\\", "C:\\B\\"},
      // two blanks end the list
      {"FORCE  C:\\IGNORED", {}, "FORCE", "", ""},
      // a single character is skipped
      {"FORCE X C:\\IN", {}, "FORCE", "C:\\IN\\", ""},
      // "-" and another letter is not an option
      {"-Q C:\\IN", {}, "-Q", "C:\\IN\\", ""},
      // a forward slash still gets its backslash; trailing blanks are harmless
      {"  FORCE /srv/bbs/   ", {}, "FORCE", "/SRV/BBS/\\", ""},
  };
  for (const auto& c : cases) {
    Parsed p = parse(c.tail, c.env);
    EXPECT_EQ(p.s.door_type, c.door_type) << c.tail;
    EXPECT_EQ(p.s.input_path, c.input) << c.tail;
    EXPECT_EQ(p.s.output_path, c.output) << c.tail;
  }
}

TEST(CommandLine, Options) {
  Parsed p = parse("FORCE -T12.5 -AHELLO_BIG_WORLD -D -N7");
  EXPECT_EQ(p.s.time_forced, YesNo::yes);
  EXPECT_EQ(p.s.forced_minutes, 12);
  EXPECT_TRUE(p.s.activity_requested);
  EXPECT_EQ(p.s.activity_note, "HELLO BIG_WORLD");
  EXPECT_EQ(p.s.doorway_requested, YesNo::yes);
  EXPECT_EQ(p.s.node, "7");

  struct Case {
    const char* tail;
    std::int16_t minutes;
  } minutes[] = {{"F -T13.5", 14}, {"F -TABC", 0}, {"F -T", 0}, {"F -T99999", 32767}, {"F -T-99999", -32768},
                 {"F -T30 -T20", 20}};
  for (const auto& c : minutes) EXPECT_EQ(parse(c.tail).s.forced_minutes, c.minutes) << c.tail;

  EXPECT_EQ(parse("FORCE -N").s.node, "");  // as if not given: the node byte decides
  Parsed a = parse("FORCE -A");
  EXPECT_TRUE(a.s.activity_requested);
  EXPECT_EQ(a.s.activity_note, "");
  EXPECT_EQ(parse("FORCE -DXYZ").s.doorway_requested, YesNo::yes);
}

// The node names a file (DORINFOx.DEF): one to three digits, or nothing.
TEST(CommandLine, NodeNumberIsOneToThreeDigits) {
  struct Case {
    const char* tail;
    const char* node;  // nullptr: "Invalid Node Number"
  } cases[] = {
      {"FORCE -N7", "7"},     {"FORCE -N007", "7"},  {"FORCE -N999", "999"}, {"FORCE -N0", "0"},
      {"FORCE -N000", "0"},   {"FORCE -N", ""},      {"FORCE -N1000", nullptr}, {"FORCE -N0007", nullptr},
      {"FORCE -N1A", nullptr}, {"FORCE -N-1", nullptr}, {"FORCE -N+1", nullptr}, {"FORCE -N1.5", nullptr},
      {"FORCE -N\\..\\..\\C\\PCB\\ZR", nullptr}, {"FORCE -N1/", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    if (c.node != nullptr) {
      EXPECT_EQ(parse(c.tail).s.node, c.node);
      continue;
    }
    try {
      parse(c.tail);
      ADD_FAILURE() << "accepted";
    } catch (const Failure& f) {
      EXPECT_EQ(f.message(), "Invalid Node Number");
    }
  }
}

// The program's arguments into the tail: an empty one (a batch variable that
// is not set) is left out, so the options after it still count; two blanks
// inside one argument keep ending the list.
TEST(CommandLine, EmptyArgumentsAreLeftOut) {
  using A = std::vector<std::string>;
  struct Case {
    A arguments;
    const char* tail;
  } cases[] = {
      {{"FORCE", "C:\\PCB", "", "-T5"}, "FORCE C:\\PCB -T5"},
      {{"", "FORCE", "", "", "-D", ""}, "FORCE -D"},
      {{""}, ""},
      {{"FORCE  C:\\PCB", "-T5"}, "FORCE  C:\\PCB -T5"},
      {{"FORCE", " ", "-T5"}, "FORCE   -T5"},  // a blank is no empty argument
  };
  for (const auto& c : cases) EXPECT_EQ(command_tail(c.arguments), c.tail);

  Parsed p = parse(command_tail({"FORCE", "C:\\PCB", "", "-T5"}));
  EXPECT_EQ(p.s.input_path, "C:\\PCB\\");
  EXPECT_EQ(p.s.time_forced, YesNo::yes);
  EXPECT_EQ(p.s.forced_minutes, 5);
  EXPECT_EQ(parse(command_tail({"FORCE  C:\\PCB", "-T5"})).s.time_forced, YesNo::neither);  // ended at the double blank
}

TEST(CommandLine, FourthPositionalFailsBeforeLaterOptions) {
  try {
    parse("FORCE A1 B1 C1 D1 -N9");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.message(), "Too Many Undelimeted Command Line Parameters");
  }
}

// What the command line did not understand: the grammar, the exit code and
// the files stay as they were, and each such word gets its "zr: " line on
// standard error, before any failure's line. Runs of the built zr on the
// sample BBS (drives C and D, QVXIN C:\PCB, QVXOUT and QVXERR D:\).
TEST(CommandLine, EveryWordNotTakenAsWrittenIsNamed) {
  struct Case {
    std::vector<std::string> args;
    bool host_input;  // QVXIN names the sample's C:\PCB; else the run's folder, with no ZR.DAT
    int exit_code;
    std::vector<std::string> warnings;  // the first lines on standard error
    const char* written;                // a file the run leaves under D (or the run's folder), empty: none
    const char* failure = nullptr;      // the failure's own line after them; none: any one line
  } cases[] = {
      {{"FORCE", "-N", "2"}, true, 0, {"\"2\" after -N was skipped; write -N2"}, "DOOR.SYS"},
      {{"FORCE", "C:\\PCB", "-N", "12"}, true, 0,
       {"\"12\" after -N was taken as the output path 12\\; write -N12"}, "12/DOOR.SYS"},
      {{"FORCE", "-T", "30"}, true, 1,
       {"-T is no time limit; the caller gets 0 minutes", "\"30\" after -T was taken as the input path 30\\; write -T30"},
       ""},
      {{"FORCE", "-q"}, true, 1, {"-Q is no option; it was taken as the input path -Q\\"}, ""},
      {{"FORCE", "C:\\PCB", "-q"}, true, 0, {"-Q is no option; it was taken as the output path -Q\\"}, "-Q/DOOR.SYS"},
      {{"FORCE", "-T0"}, true, 0, {}, "DOOR.SYS"},
      {{"FORCE", "-T"}, true, 0, {"-T is no time limit; the caller gets 0 minutes"}, "DOOR.SYS"},
      {{"FORCE", "-Tabc"}, true, 0, {"-TABC is no time limit; the caller gets 0 minutes"}, "DOOR.SYS"},
      {{"FORCE", "X"}, true, 0, {"\"X\" was skipped; a word of one character is no argument"}, "DOOR.SYS"},
      {{"-V"}, false, 1, {"-V is no door type (zr --help lists them)"}, ""},
      {{"--verison"}, false, 1, {"--VERISON is no door type (zr --help lists them)"}, ""},
      // the door type's own failure names it: no second line
      {{"--verison"}, true, 1, {}, "", "--VERISON is not a door type (zr --help lists them)"},
      {{"FORCE", "-N0"}, true, 0, {"-N0 names node 0"}, "DOOR.SYS"},
      {{"QUICKBBS", "-N000"}, true, 0, {"-N000 names node 0"}, "DORINFO0.DEF"},
      {{"QUICKBBS", "-N40"}, true, 0, {"node 40 gives DORINFO40.DEF, a name no DOS door can open"}, "DORINFO40.DEF"},
      {{"QUICKBBS", "-N35"}, true, 0, {}, "DORINFOZ.DEF"},
      {{"RA", "-N40"}, true, 0, {}, "DORINFO1.DEF"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(command_tail(k.args));
    test::TempDir c, d, cwd;
    test::make_sample_bbs(c.path());
    std::map<std::string, std::string> env{{"QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string()},
                                           {"QVXOUT", "D:\\"},
                                           {"QVXERR", "D:\\"}};
    if (k.host_input) env["QVXIN"] = "C:\\PCB";
    for (const char* folder : {"12", "-Q"}) std::filesystem::create_directory(cwd / folder);
    const test::ProcessResult r = test::run_zr(k.args, env, cwd.path());
    EXPECT_EQ(r.exit_code, k.exit_code) << r.err;
    std::string expected;
    for (const std::string& w : k.warnings) expected += "zr: " + w + "\n";
    EXPECT_EQ(r.err.substr(0, expected.size()), expected);
    // After them, the failure's line and nothing else; a run that succeeds has no more.
    const std::string rest = r.err.substr(std::min(expected.size(), r.err.size()));
    EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), k.exit_code) << rest;
    if (k.failure != nullptr) {
      EXPECT_EQ(rest, "zr: " + std::string(k.failure) + "\n");
    }
    if (*k.written != '\0') {
      const std::string file = k.written;
      EXPECT_TRUE(std::filesystem::exists(file.find('/') == std::string::npos ? d / file : cwd / file)) << file;
    }
  }
}

// --check tells the node and the minutes the door gets, and notes 0
// minutes, a DORINFO1.DEF read in place of DORINFO<node>.DEF and two input
// names that differ only in case (and which one the run reads).
TEST(CommandLine, CheckTellsTheNodeTheMinutesAndWhatToKnow) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> input_files;  // written into the input folder E from a run's own output
    std::vector<std::string> lines;        // each among the checklist's lines
  } cases[] = {
      {{"FORCE"}, {}, {"ok    node: 1 (PCBOARD.SYS)", "ok    time: the door gets 55 minutes"}},
      {{"FORCE", "-N7", "-T30"}, {}, {"ok    node: 7 (-N7)", "ok    time: the door gets 30 minutes (-T30; the caller has 55)"}},
      {{"FORCE", "-T0"}, {}, {"note  time: the door gets 0 minutes (-T0; the caller has 55): it ends the call at once"}},
      {{"FORCE", "-Tabc"}, {}, {"note  command line: -TABC is no time limit; the caller gets 0 minutes",
                                "note  time: the door gets 0 minutes (-T0; the caller has 55): it ends the call at once"}},
      {{"FORCE", "E:\\", "D:\\", "-FDORINFOx.DEF", "-N3"}, {"DORINFO1.DEF"},
       {"note  drop file: DORINFO3.DEF is not in the input path: DORINFO1.DEF was read in its place", "ok    node: 3 (-N3)"}},
      {{"FORCE", "E:\\", "D:\\", "-FDOOR32.SYS"}, {"DOOR32.SYS", "Door32.Sys"},
       {"note  input names: DOOR32.SYS and Door32.Sys differ only in case; the run reads DOOR32.SYS",
        "ok    node: 1 (DOOR32.SYS)"}},
      {{"FORCE", "E:\\", "D:\\", "-FDOOR32.SYS"}, {"door32.sys", "Door32.Sys"},
       {"note  input names: Door32.Sys and door32.sys differ only in case; the run reads Door32.Sys"}},
      {{"QUICKBBS", "-N", "2", "-N40"}, {}, {"note  command line: \"2\" after -N was skipped; write -N2",
                                             "note  file: node 40 gives DORINFO40.DEF, a name no DOS door can open"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(command_tail(k.args));
    test::TempDir c, d, e;
    test::make_sample_bbs(c.path());
    std::map<std::string, std::string> env{
        {"QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string() + ";E=" + e.path().string()},
        {"QVXIN", "C:\\PCB"},
        {"QVXOUT", "D:\\"},
        {"QVXERR", "D:\\"}};
    for (const std::string& name : k.input_files) {
      // The file of that kind, as zr writes it for the sample's caller.
      const std::string kind = upper_ascii(name) == "DOOR32.SYS" ? "DOOR32" : "QUICKBBS";
      ASSERT_EQ(test::run_zr({kind}, env, c.path()).exit_code, 0);
      const std::string written = upper_ascii(name) == "DOOR32.SYS" ? "door32.sys" : "DORINFO1.DEF";
      std::filesystem::copy_file(d / written, e / name);
    }
    std::vector<std::string> check = {"--check"};
    check.insert(check.end(), k.args.begin(), k.args.end());
    const test::ProcessResult r = test::run_zr(check, env, c.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    for (const std::string& line : k.lines) EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << line << "\n" << r.out;
  }
}

// The node the configuration file is read for: the last -N of the
// conversion's own words, never one of the door's after --run's "--".
TEST(CommandLine, TheNodeTheConfigurationIsReadFor) {
  using A = std::vector<std::string>;
  struct Case {
    A args;
    const char* node;
  } cases[] = {
      {{"FORCE", "-N3"}, "3"},
      {{"FORCE", "-N3", "-N007"}, "7"},
      {{"FORCE", "-N"}, ""},
      {{"FORCE", "-Nx"}, ""},
      {{"FORCE", "-N", "2"}, ""},
      {{"FORCE"}, ""},
      {{"--check", "FORCE", "-n4"}, "4"},
      {{"--run", "FORCE", "-N2", "--", "/srv/doors/door", "-N5"}, "2"},
      {{"--run", "FORCE", "--", "/srv/doors/door", "-N5"}, ""},
      {{"FORCE  -N2"}, ""},  // after two blanks nothing counts
  };
  for (const Case& c : cases) EXPECT_EQ(command_line_node(command_tail(conversion_words(c.args))), c.node) << c.args[0];
}

}  // namespace
}  // namespace zr
