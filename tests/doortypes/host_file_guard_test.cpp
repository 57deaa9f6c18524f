// The host's own files are never written into the host's folders: a run
// whose PCBOARD.SYS, USERS or PCBOARD.DAT would land in the input folder or
// the user-file folder ends with a failure and leaves the host untouched.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "doortypes/sample_bbs_run.hpp"

namespace zr::test {
namespace {

constexpr const char* kRefusal = "Cannot Write Host Files Into The BBS System Path";

using B = SampleBbs;

struct Refused {
  const char* name;
  const char* tail;
  std::function<void(B&)> arrange;
  std::function<void(B&)> also;  // what else holds afterwards
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.tail; }

void unset_output(B& t) { t.zr.env.unset("QVXOUT"); }

const Refused kRefused[] = {
    // No output folder: the output path is the input path.
    {"Pcb14NoOutputFolder", "PCB14", unset_output, {}},
    {"Pcb12NoOutputFolder", "PCB12", unset_output, {}},
    {"Users14AloneNoOutputFolder", "USERS(14)", unset_output, {}},
    {"PcboardSys12AloneNoOutputFolder", "PCBOARD.SYS(12)", unset_output, {}},
    // The user-file folder, from the environment and from the command line.
    {"Pcb14IntoUserFileFolder", "PCB14", [](B& t) { t.zr.env.set("QVXOUT", "C:\\PCB\\MAIN\\"); }, {}},
    {"Users12IntoUserFileFolderFromCommandLine", "USERS(12) C:\\PCB C:\\PCB\\MAIN", {}, {}},
    // The same folders once resolved on the host.
    {"InputFolderInOtherCase", "PCB14", [](B& t) { t.zr.env.set("QVXOUT", "c:\\pcb\\"); }, {}},
    {"UserFileFolderInOtherCase", "USERS(14)", [](B& t) { t.zr.env.set("QVXOUT", "C:\\Pcb\\mAiN"); }, {}},
    {"InputFolderThroughAnotherDrive", "PCB14",
     [](B& t) {
       t.zr.env.set("QVXDRIVES", "C=" + t.drive_c.path().string() + ";D=" + (t.drive_c.path() / "PCB").string());
       t.zr.env.set("QVXOUT", "D:\\");
     },
     {}},
    {"UserFileFolderWithDotDot", "USERS(14)", [](B& t) { t.zr.env.set("QVXOUT", "C:\\PCB\\MAIN\\..\\.\\MAIN\\"); }, {}},
    {"InputFolderThroughALink", "PCB14",
     [](B& t) {
       fs::create_directory_symlink(t.drive_c.path() / "PCB", t.out / "LINK");
       t.zr.env.set("QVXOUT", (t.out / "LINK").string() + "\\");
     },
     {}},
    // A second way into the host's folder that no path text shows.
    {"InputFolderThroughABindMount", "PCB14",
     [](B& t) {
       t.mounts.push_back(TestMount::bind(t.drive_c.path() / "PCB", t.out / "BIND"));
       if (!t.mounts.back().mounted()) GTEST_SKIP() << "this machine does not let a test bind-mount a folder";
       t.zr.env.set("QVXOUT", (t.out / "BIND").string() + "\\");
     },
     {}},
    // USERS read through a link lies in the link's target folder too.
    {"UserFileFolderOfALinkedUsers", "USERS(14)",
     [](B& t) {
       fs::create_directories(t.drive_c / "REAL");
       fs::rename(t.users_file(), t.drive_c / "REAL" / "USERS");
       fs::create_symlink(t.drive_c / "REAL" / "USERS", t.users_file());
       t.zr.env.set("QVXOUT", "C:\\REAL\\");
     },
     {}},
    {"AnotherNameOfTheUsersFile", "USERS(14)",
     [](B& t) {
       fs::create_directories(t.drive_c / "REAL");
       fs::create_hard_link(t.users_file(), t.drive_c / "REAL" / "USERS");
       t.zr.env.set("QVXOUT", "C:\\REAL\\");
     },
     {}},
    // A doorway kind is checked before it is written, after the door type's files.
    {"DoorwayKindIntoInputFolder", "FORCE -D", [](B& t) { t.set_doorway("C:\\PCB\\", "PCBOARD.SYS(14)"); },
     [](B& t) { EXPECT_TRUE(fs::exists(t.out / "DOOR.SYS")); }},
    {"DoorwayDoorTypeIntoUserFileFolder", "DOORWAY", [](B& t) { t.set_doorway("C:\\PCB\\MAIN\\", "USERS(14)"); },
     {}},
};

class HostFileRefused : public ::testing::TestWithParam<Refused>, public SampleBbs {};

TEST_P(HostFileRefused, EndsWithTheFailureAndLeavesTheHostAlone) {
  const Refused& c = GetParam();
  if (c.arrange) c.arrange(*this);
  if (IsSkipped()) return;
  const auto before = host_files();

  EXPECT_EQ(zr.run(c.tail), 1);
  EXPECT_NE(zr.screen.find(kRefusal), std::string::npos) << zr.screen;
  const auto log = error_log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], std::string("12-22-2026  20:17:05  ") + kRefusal);
  EXPECT_EQ(host_files(), before);  // not a byte changed, no file added
  if (c.also) c.also(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFileRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

using HostFileGuard = SampleBbsRun;

TEST_F(HostFileGuard, RefusedBeforeTheFirstWriter) {
  // PCBOARD.SYS(14) comes first and MAIN holds no PCBOARD.SYS, but the list
  // is checked as a whole: USERS would follow into the user-file folder.
  zr.env.set("QVXOUT", "C:\\PCB\\MAIN\\");
  EXPECT_EQ(zr.run("PCB14"), 1);
  EXPECT_FALSE(fs::exists(drive_c / "PCB" / "MAIN" / "PCBOARD.SYS"));
  const auto at = zr.screen.find("Writing to C:\\PCB\\MAIN\\");
  ASSERT_NE(at, std::string::npos) << zr.screen;
  EXPECT_EQ(zr.screen.find("PCBOARD.SYS", at), std::string::npos) << "no writer ran";
}

struct Allowed {
  const char* name;
  const char* tail;
  const char* written;  // the one file added in C:\PCB
};

void PrintTo(const Allowed& c, std::ostream* os) { *os << c.tail; }

const Allowed kAllowed[] = {
    {"AuntieSysIsTheDoorsFile", "AUNTIE", "AUNTIE.SYS"},
    {"DropFile", "FORCE", "DOOR.SYS"},
};

class HostFolderAllowed : public ::testing::TestWithParam<Allowed>, public SampleBbs {};

TEST_P(HostFolderAllowed, OtherFilesMayGoIntoTheInputFolder) {
  const Allowed& c = GetParam();
  zr.env.unset("QVXOUT");
  const auto before = host_files();
  EXPECT_EQ(zr.run(c.tail), 0) << zr.screen;
  auto after = host_files();
  EXPECT_EQ(after.erase(host(c.written).string()), 1u);
  EXPECT_EQ(after, before);  // the host's own files unchanged
  EXPECT_TRUE(error_log().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFolderAllowed, ::testing::ValuesIn(kAllowed),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostFileGuard, AFolderBelowTheHostIsNotTheHost) {
  fs::create_directory(host("DOORS"));
  zr.env.set("QVXOUT", "C:\\PCB\\DOORS\\");
  EXPECT_EQ(zr.run("USERS(14)"), 0) << zr.screen;
  EXPECT_EQ(read_file(host("DOORS") / "USERS").size(), 3u * 400);
}

}  // namespace
}  // namespace zr::test
