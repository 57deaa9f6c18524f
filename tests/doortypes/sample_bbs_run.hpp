#pragma once
// A run of the converter on a fresh sample BBS: drive C holds the host (C:\PCB,
// the user file in C:\PCB\MAIN); the output and the error log go to folders
// of their own unless a test says otherwise.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/harness.hpp"
#include "textio/lines.hpp"

namespace zr::test::dt {

struct SampleBbs {
  TempDir drive_c;
  TempDir out;
  TempDir errors;
  InProcessRun zr;
  std::vector<TestMount> mounts;  // taken away before the folders go

  SampleBbs() {
    make_sample_bbs(drive_c.path());
    zr.env.set("QVXDRIVES", "C=" + drive_c.path().string());
    zr.env.set("QVXIN", "C:\\PCB");
    zr.env.set("QVXOUT", out.dos());
    zr.env.set("QVXERR", errors.dos());
  }

  fs::path host(const std::string& name) const { return drive_c.path() / "PCB" / name; }
  fs::path users_file() const { return drive_c.path() / "PCB" / "MAIN" / "USERS"; }

  // ZR.DAT with its doorway lines (7 and 8) replaced.
  void set_doorway(const std::string& folder, const std::string& kind) {
    TextLines f;
    f.add("THE SAMPLE BOARD").add("SAM").add("SYSOP").add("COM2").add("").add("H").add(folder).add(kind);
    write_file(host("ZR.DAT"), f.bytes());
  }

  // Every file under drive C, by path, with its bytes.
  std::map<std::string, std::string> host_files() const {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(drive_c.path())) {
      if (e.is_regular_file()) files[e.path().string()] = read_file(e.path());
    }
    return files;
  }

  std::vector<std::string> error_log() const {
    const fs::path log = errors / "ERRORS.QVX";
    return fs::exists(log) ? crlf_lines(read_file(log)) : std::vector<std::string>{};
  }
};

class SampleBbsRun : public ::testing::Test, public SampleBbs {};

}  // namespace zr::test::dt

// Each folder's helpers have their own namespace, so that same-named helpers
// of other folders never meet at link time.
namespace zr::test {
using namespace dt;
}  // namespace zr::test
