// PCBOARD.SYS of the host: any bytes, any length, as record 1 of the file;
// the caller they give goes on through the derivation and every writer.
#include "host/pcboard_sys.hpp"

#include "textio/failure.hpp"
#include "support.hpp"

using namespace zr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test::MemoryFiles files;
  files.put("C:\\PCB\\PCBOARD.SYS", std::string(reinterpret_cast<const char*>(data), size));
  CallerRecord caller = default_caller(test::kRunMoment);
  caller.config = fuzz::sample_caller().config;
  caller.comm_port = "COM2";  // ZR.DAT line 4 of the sample
  try {
    caller = read_pcboard_sys(files, "C:\\PCB\\", caller);
  } catch (const Failure& f) {
    fuzz::check_failure(f.error_number(), f.message(), "PCBOARD.SYS");
    return 0;
  }
  fuzz::check(files.contents("C:\\PCB\\PCBOARD.SYS")->size() == size, "reading changed PCBOARD.SYS");
  derive_connection(caller);
  detect_sysop(caller);
  fuzz::build_every_writer(caller, RunSettings{});
  return 0;
}
