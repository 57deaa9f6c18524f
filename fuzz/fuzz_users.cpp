// The host's USERS file: the first two bytes are the caller's record number
// (as PCBOARD.SYS gives it, little-endian), the rest is the file.
#include "host/users.hpp"

#include "textio/failure.hpp"
#include "support.hpp"

using namespace zr;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto record = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
  const std::string file(reinterpret_cast<const char*>(data + 2), size - 2);
  test::MemoryFiles files;
  files.put("C:\\PCB\\MAIN\\USERS", file);
  CallerRecord caller = fuzz::sample_caller();
  caller.record_number = record;
  // Only a record wholly inside the file is a caller.
  const bool inside = record >= 1 && static_cast<std::size_t>(record) * users14::kLength <= file.size();
  try {
    caller = read_users(files, "C:\\PCB\\MAIN\\", caller);
  } catch (const Failure& f) {
    fuzz::check_failure(f.error_number(), f.message(), "USERS");
    fuzz::check(!inside, "USERS refused record " + std::to_string(record));
    return 0;
  }
  fuzz::check(inside, "USERS read record " + std::to_string(record));
  fuzz::check(*files.contents("C:\\PCB\\MAIN\\USERS") == file, "reading changed USERS");
  fuzz::check(files.changes().empty(), "reading USERS wrote a file");
  derive_connection(caller);
  detect_sysop(caller);
  fuzz::build_every_writer(caller, RunSettings{});
  return 0;
}
