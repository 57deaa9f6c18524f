// The host's own files are only ever read: for every door type of the table
// (and every writer's kind typed as the door type), with and without the
// doorway file, ZR.DAT, PCBOARD.SYS, PCBOARD.DAT and USERS keep their
// checksums through a run, both with an output folder of their own and with
// the output path left equal to the input path (QVXOUT unset).
#include <gtest/gtest.h>

#include "doortypes/door_types.hpp"
#include "doortypes/catalogue.hpp"
#include "support/harness.hpp"
#include "support/snapshots.hpp"

namespace zr {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

const char* const kHostFiles[] = {"PCB/ZR.DAT", "PCB/PCBOARD.SYS", "PCB/PCBOARD.DAT", "PCB/MAIN/USERS"};

std::map<std::string, std::uint32_t> checksums(const fs::path& c) {
  std::map<std::string, std::uint32_t> sums;
  for (const char* f : kHostFiles) sums[f] = test::crc32(test::read_file(c / f));
  return sums;
}

std::vector<std::string> door_types() {
  std::vector<std::string> all;
  for (std::string_view k : door_type_keywords()) all.emplace_back(k);
  for (const FileKind& w : output_kinds()) {
    const std::string typed = test::door_type_for(w);
    if (typed == w.kind) all.push_back(typed);
  }
  return all;
}

// Whether every kind the door type names (and the doorway file) has a writer.
bool all_written(const std::string& door_type, bool doorway) {
  ZrConfig config;
  config.doorway_kind = "DOOR.SYS";  // line 8 of the sample ZR.DAT
  for (const std::string& kind : select_door_type(door_type, config, "").kinds) {
    if (find_kind(kind) == nullptr) return false;
  }
  return !doorway || find_kind(config.doorway_kind) != nullptr;
}

TEST(HostFiles, NoDoorTypeChangesThem) {
  struct Variant {
    const char* what;
    bool own_output;  // QVXOUT set to D:\, else unset: output path = input path
    const char* options;
  } variants[] = {
      {"own output folder", true, ""},
      {"own output folder, doorway file", true, " -D"},
      {"output path = input path", false, ""},
      {"output path = input path, doorway file", false, " -D"},
  };
  for (const std::string& door_type : door_types()) {
    for (const Variant& v : variants) {
      SCOPED_TRACE(door_type + ", " + v.what);
      TempDir c, d;
      test::make_sample_bbs(c.path());
      fs::create_directories(d / "DOORWAY");  // line 7 of the sample ZR.DAT
      const auto before = checksums(c.path());
      test::InProcessRun run;
      run.env.set("QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string());
      run.env.set("QVXIN", "C:\\PCB");
      if (v.own_output) run.env.set("QVXOUT", "D:\\");
      run.env.set("QVXERR", "D:\\");

      const int exit_code = run.run(door_type + v.options);

      EXPECT_EQ(checksums(c.path()), before) << run.screen;
      if (v.own_output && all_written(door_type, v.options[0] != '\0')) {
        EXPECT_EQ(exit_code, 0) << run.screen;
      }
    }
  }
}

}  // namespace
}  // namespace zr
