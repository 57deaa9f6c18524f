// PCBOARD.DAT of the host: any bytes. Line 29 names the folder of the user
// file, which is then read from wherever it points.
#include "host/pcboard_dat.hpp"

#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "textio/failure.hpp"
#include "support.hpp"

using namespace zr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test::MemoryFiles files = fuzz::sample_files();
  files.put("C:\\PCB\\PCBOARD.DAT", std::string(reinterpret_cast<const char*>(data), size));
  const auto before = files.files();
  CallerRecord caller = fuzz::sample_caller();
  caller.record_number = 3;  // as the sample's PCBOARD.SYS gives it
  try {
    const std::string folder = read_user_directory(files, "C:\\PCB\\");
    caller = read_users(files, folder, caller);
  } catch (const Failure& f) {
    fuzz::check_failure(f.error_number(), f.message(), "PCBOARD.DAT");
    return 0;
  }
  fuzz::check(files.files() == before && files.changes().empty(), "reading the host's files changed a file");
  fuzz::build_every_writer(caller, RunSettings{});
  return 0;
}
