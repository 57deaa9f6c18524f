// The committed sample BBS is what its generator makes, byte for byte.
#include <gtest/gtest.h>

#include "support/harness.hpp"

namespace zr {
namespace {

TEST(SampleBbs, GeneratorReproducesTheCommittedFiles) {
  test::TempDir dir;
  test::make_sample_bbs(dir.path());
  const std::filesystem::path committed = std::filesystem::path(ZR_SOURCE_DIR) / "examples" / "bbs";
  for (const char* name : {"PCB/ZR.DAT", "PCB/PCBOARD.SYS", "PCB/PCBOARD.DAT", "PCB/MAIN/USERS"}) {
    EXPECT_EQ(test::read_file(dir / name), test::read_file(committed / name)) << name;
  }
}

}  // namespace
}  // namespace zr
