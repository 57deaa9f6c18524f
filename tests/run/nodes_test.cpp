// Sixteen nodes at once: a multi-node BBS starts the converter on several
// nodes in the same second, all of them logging into one ERRORS.QVX and one
// ACTIVITY.QVX. Sixteen runs of the built zr start together, again and
// again; every line and every record must arrive whole, none lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <cctype>
#include <thread>

#include "support/harness.hpp"
#include "textio/record.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr int kNodes = 16;
constexpr int kRounds = 40;

// Runs `args_of(node)` with `env_of(node)` for every node at the same moment;
// returns the exit codes.
template <typename Args, typename Env>
std::vector<int> all_nodes_at_once(const fs::path& cwd, Args args_of, Env env_of, int count = kNodes) {
  std::vector<int> codes(static_cast<std::size_t>(count), -1);
  std::latch ready(count);
  std::vector<std::thread> nodes;
  for (int n = 0; n < count; ++n) {
    nodes.emplace_back([&, n] {
      const auto args = args_of(n + 1);
      const auto env = env_of(n + 1);
      ready.arrive_and_wait();
      codes[static_cast<std::size_t>(n)] = test::run_zr(args, env, cwd).exit_code;
    });
  }
  for (auto& t : nodes) t.join();
  return codes;
}

bool is_log_line(const std::string& line, const std::string& message) {
  // MM-DD-YYYY  HH:MM:SS  message
  if (line.size() != 22 + message.size() || line.compare(22, std::string::npos, message) != 0) return false;
  const std::string pattern = "99-99-9999  99:99:99  ";
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (pattern[i] == '9' ? !digit : line[i] != pattern[i]) return false;
  }
  return true;
}

TEST(SixteenNodes, FailuresLogSixteenWholeLines) {
  TempDir dir;
  const std::string message = "Too Many Undelimeted Command Line Parameters";
  for (int round = 0; round < kRounds; ++round) {
    auto codes = all_nodes_at_once(
        dir.path(), [](int n) { return std::vector<std::string>{"N" + std::to_string(n), "BB", "CC", "DD"}; },
        [&](int) { return std::map<std::string, std::string>{{"QVXERR", dir.path().string()}}; });
    for (int code : codes) EXPECT_EQ(code, 1);
  }
  const std::vector<std::string> lines = test::crlf_lines(test::read_file(dir / "ERRORS.QVX"));
  EXPECT_EQ(lines.size(), std::size_t{kNodes} * kRounds);
  int whole = 0;
  for (const std::string& line : lines) whole += is_log_line(line, message) ? 1 : 0;
  EXPECT_EQ(whole, kNodes * kRounds) << "broken lines in the error log";
}

TEST(SixteenNodes, ActivityLogsSixteenWholeRecords) {
  TempDir c, d;
  test::make_sample_bbs(c.path());
  auto env_of = [&](int n) {
    const std::string node = "D:\\NODE" + std::to_string(n) + "\\";
    return std::map<std::string, std::string>{{"QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string()},
                                              {"QVXIN", "C:\\PCB"},
                                              {"QVXOUT", node},
                                              {"QVXERR", node}};
  };
  for (int n = 0; n <= kNodes; ++n) fs::create_directories(d / ("NODE" + std::to_string(n)));
  const fs::path log = c / "PCB" / "ACTIVITY.QVX";

  const auto probe = test::run_zr({"FORCE", "-APROBE"}, env_of(0), c.path());
  if (!fs::exists(log)) GTEST_SKIP() << "-A writes no ACTIVITY.QVX on this build";
  ASSERT_EQ(probe.exit_code, 0) << probe.out;
  fs::remove(log);

  for (int round = 0; round < kRounds; ++round) {
    auto codes = all_nodes_at_once(
        c.path(),
        [](int n) {
          return std::vector<std::string>{"FORCE", "-N" + std::to_string(n), "-ANODE_" + std::to_string(n)};
        },
        env_of);
    for (int code : codes) EXPECT_EQ(code, 0);
  }

  const std::string bytes = test::read_file(log);
  ASSERT_EQ(bytes.size(), std::size_t{69} * kNodes * kRounds) << "records lost or torn";
  std::map<std::string, int> per_note;
  int whole = 0;
  for (std::size_t at = 0; at + 69 <= bytes.size(); at += 69) {
    const std::string record = bytes.substr(at, 69);
    const bool name_ok = record.compare(0, 30, left("JOHN Q PUBLIC", 30)) == 0;
    const bool graphics_ok = record[68] == 'Y';
    if (name_ok && graphics_ok) ++whole;
    ++per_note[record.substr(30, 20)];
  }
  EXPECT_EQ(whole, kNodes * kRounds) << "torn records in the activity log";
  for (int n = 1; n <= kNodes; ++n) {
    EXPECT_EQ(per_note[left("NODE " + std::to_string(n), 20)], kRounds) << "node " << n;
  }
}

// Thirty-two nodes replacing one door's DOOR.SYS at once: whichever comes
// last, the file is always one node's whole version, never a mix or a
// torn one, and no temporary file is left behind.
TEST(SixteenNodes, ThirtyTwoRunsIntoOneFolderLeaveOneWholeFile) {
  constexpr int kRuns = 32;
  TempDir c, d;
  test::make_sample_bbs(c.path());
  auto env_of = [&](const std::string& out) {
    return [&, out](int) {
      return std::map<std::string, std::string>{{"QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string()},
                                                {"QVXIN", "C:\\PCB"},
                                                {"QVXOUT", out},
                                                {"QVXERR", "D:\\"}};
    };
  };
  auto args_of = [](int n) { return std::vector<std::string>{"FORCE", "-N" + std::to_string(n)}; };
  // Each node's own version, written alone. A version written later may
  // differ from it only in the clock's digits.
  std::vector<std::string> versions;
  fs::create_directories(d / "DOOR");
  for (int n = 1; n <= kRuns; ++n) {
    ASSERT_EQ(test::run_zr(args_of(n), env_of("D:\\DOOR\\")(n), c.path()).exit_code, 0);
    versions.push_back(test::read_file(d / "DOOR" / "DOOR.SYS"));
  }
  auto whole_version = [&](const std::string& file) {
    for (const std::string& v : versions) {
      bool same = v.size() == file.size();
      for (std::size_t i = 0; same && i < v.size(); ++i) {
        same = v[i] == file[i] || (std::isdigit(static_cast<unsigned char>(v[i])) != 0 &&
                                   std::isdigit(static_cast<unsigned char>(file[i])) != 0);
      }
      if (same) return true;
    }
    return false;
  };

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    for (int code : all_nodes_at_once(c.path(), args_of, env_of("D:\\DOOR\\"), kRuns)) EXPECT_EQ(code, 0);
    const std::string door_sys = test::read_file(d / "DOOR" / "DOOR.SYS");
    EXPECT_EQ(test::crlf_lines(door_sys).size(), 52u);
    EXPECT_TRUE(whole_version(door_sys)) << "not one node's whole DOOR.SYS";
  }
  auto names = [&] {
    std::vector<std::string> in_folder;
    for (const auto& e : fs::directory_iterator(d / "DOOR")) in_folder.push_back(e.path().filename().string());
    std::sort(in_folder.begin(), in_folder.end());
    return in_folder;
  };
  EXPECT_EQ(names(), std::vector<std::string>{"DOOR.SYS"});

  // QVXCASE=lower over stale copies in other cases: every node finds them,
  // one moves or removes each, the others find it gone; all succeed and
  // only door.sys stays.
  auto lower_env_of = [&](int n) {
    auto env = env_of("D:\\DOOR\\")(n);
    env["QVXCASE"] = "lower";
    return env;
  };
  for (int round = 0; round < kRounds / 2; ++round) {
    SCOPED_TRACE(round);
    for (const char* stale : {"DOOR.SYS", "Door.Sys", "DOOR.sys", "door.SYS", "DoOr.SyS", "dOoR.sYs", "DOOR.Sys", "Door.sys"}) {
      test::write_file(d / "DOOR" / stale, "STALE\r\n");
    }
    for (int code : all_nodes_at_once(c.path(), args_of, lower_env_of, kRuns)) EXPECT_EQ(code, 0);
    EXPECT_EQ(names(), std::vector<std::string>{"door.sys"});
    EXPECT_TRUE(whole_version(test::read_file(d / "DOOR" / "door.sys")));
    EXPECT_FALSE(fs::exists(d / "ERRORS.QVX"));
  }
}

// A board of four nodes set up by one configuration file and no ZR.DAT:
// each node its own input folder (its PCBOARD.SYS and PCBOARD.DAT), its
// own output folder and doorway folder, all of them logging into one
// ACTIVITY.QVX; the four start at the same moment, round after round.
TEST(FourNodes, OneConfigurationFileAndNoZrDat) {
  constexpr int kFour = 4;
  TempDir c, d, etc;
  test::make_sample_bbs(c.path());
  fs::remove(c / "PCB" / "ZR.DAT");
  for (int n = 1; n <= kFour; ++n) {
    const std::string node = "NODE" + std::to_string(n);
    fs::create_directories(c / "PCB" / node);
    for (const char* host_file : {"PCBOARD.SYS", "PCBOARD.DAT"}) {
      fs::copy_file(c / "PCB" / host_file, c / "PCB" / node / host_file);
    }
    fs::create_directories(d / "DOORS" / node);
    fs::create_directories(d / "DOORWAY" / node);
  }
  const fs::path conf = etc / "zr.conf";
  test::write_file(conf, "[board]\n"
                         "board = THE HUB\n"
                         "sysop_first = SAM\n"
                         "sysop_last = SYSOP\n"
                         "drives = C=" + c.path().string() + ";D=" + d.path().string() + "\n"
                         "input = C:\\PCB\\NODE{node}\\\n"
                         "output = D:\\DOORS\\NODE{node}\\\n"
                         "errors = D:\\\n"
                         "activity = C:\\PCB\\\n"
                         "doorway = D:\\DOORWAY\\NODE{node}\\\n"
                         "doorway_kind = DOOR32.SYS\n"
                         "\n"
                         "[node 3]\n"
                         "board = THE HUB, NODE THREE\n");
  const auto args_of = [](int n) {
    return std::vector<std::string>{"QUICKBBS", "-N" + std::to_string(n), "-D", "-ANODE_" + std::to_string(n)};
  };
  const auto env_of = [&](int) { return std::map<std::string, std::string>{{"QVXCONF", conf.string()}}; };

  constexpr int kFourRounds = 10;
  for (int round = 0; round < kFourRounds; ++round) {
    SCOPED_TRACE(round);
    for (int code : all_nodes_at_once(c.path(), args_of, env_of, kFour)) EXPECT_EQ(code, 0);
    for (int n = 1; n <= kFour; ++n) {
      const std::string node = "NODE" + std::to_string(n);
      const auto dorinfo =
          test::crlf_lines(test::read_file(d / "DOORS" / node / ("DORINFO" + std::to_string(n) + ".DEF")));
      EXPECT_EQ(dorinfo.at(0), n == 3 ? "THE HUB, NODE THREE" : "THE HUB") << node;
      EXPECT_EQ(dorinfo.at(1), "SAM") << node;
      EXPECT_EQ(dorinfo.at(2), "SYSOP") << node;
      const auto door32 = test::crlf_lines(test::read_file(d / "DOORWAY" / node / "door32.sys"));
      EXPECT_EQ(door32.at(10), std::to_string(n)) << node;
    }
  }
  EXPECT_FALSE(fs::exists(c / "PCB" / "ZR.DAT"));
  EXPECT_FALSE(fs::exists(d / "ERRORS.QVX"));
  const std::string log = test::read_file(c / "PCB" / "ACTIVITY.QVX");
  ASSERT_EQ(log.size(), std::size_t{69} * kFour * kFourRounds) << "records lost or torn";
  std::map<std::string, int> per_note;
  for (std::size_t at = 0; at + 69 <= log.size(); at += 69) ++per_note[log.substr(at + 30, 20)];
  for (int n = 1; n <= kFour; ++n) EXPECT_EQ(per_note[left("NODE " + std::to_string(n), 20)], kFourRounds) << n;
  for (int n = 1; n <= kFour; ++n) EXPECT_FALSE(fs::exists(c / "PCB" / ("NODE" + std::to_string(n)) / "ACTIVITY.QVX"));
}

}  // namespace
}  // namespace zr
