#include "run/command_line.hpp"

#include <gtest/gtest.h>

#include "platform/failure.hpp"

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
  EXPECT_EQ(p.s.time_forced, "Y");
  EXPECT_EQ(p.s.forced_minutes, 12);
  EXPECT_TRUE(p.s.activity_requested);
  EXPECT_EQ(p.s.activity_note, "HELLO BIG_WORLD");
  EXPECT_EQ(p.s.doorway_requested, "Y");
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
  EXPECT_EQ(parse("FORCE -DXYZ").s.doorway_requested, "Y");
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
  EXPECT_EQ(p.s.time_forced, "Y");
  EXPECT_EQ(p.s.forced_minutes, 5);
  EXPECT_EQ(parse(command_tail({"FORCE  C:\\PCB", "-T5"})).s.time_forced, "");  // ended at the double blank
}

TEST(CommandLine, FourthPositionalFailsBeforeLaterOptions) {
  try {
    parse("FORCE A1 B1 C1 D1 -N9");
    FAIL() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.message(), "Too Many Undelimeted Command Line Parameters");
  }
}

}  // namespace
}  // namespace zr
