// ZR.DAT: any bytes. Its values travel to the doorway lines, the door-type
// selection for DOORWAY and every writer.
#include "host/zr_dat.hpp"

#include "doortypes/door_types.hpp"
#include "doortypes/catalogue.hpp"
#include "host/pcboard_dat.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "platform/console.hpp"
#include "textio/failure.hpp"
#include "support.hpp"
#include "textio/text.hpp"

using namespace zr;

// Only ZR.DAT varies; the other host files stay the sample's, so a refusal or a broken promise
// traces back to the input bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  test::MemoryFiles files = fuzz::sample_files();
  files.put("C:\\PCB\\ZR.DAT", std::string(reinterpret_cast<const char*>(data), size));
  CallerRecord caller = default_caller(test::kRunMoment);
  try {
    // ZR.DAT fills the record in place and goes first; the two later readers take that record and
    // return it with their own fields added.
    read_zr_dat(files, "C:\\PCB\\", caller);
    caller = read_pcboard_sys(files, "C:\\PCB\\", caller);
    caller = read_users(files, read_user_directory(files, "C:\\PCB\\"), caller);
  } catch (const Failure& f) {
    fuzz::check_failure(f.error_number(), f.message(), "ZR.DAT");
    // A refused file ends the input here, as the record may be only partly filled.
    return 0;
  }
  fuzz::check(files.changes().empty(), "reading the host's files wrote a file");
  // From here on no Failure is caught: one that escapes a call below ends the process.
  derive_connection(caller);
  detect_sysop(caller);
  // The folder check below compares exactly, so the case is settled before the selection.
  caller.config.doorway_path = upper_ascii(caller.config.doorway_path);

  std::string screen;
  TextConsole console(ConsoleMode{}, [&](std::string_view b) { screen.append(b); });
  RunSettings settings;
  settings.doorway_requested = YesNo::yes;
  show_doorway_lines(console, settings, caller.config);
  Selection s = select_door_type("DOORWAY", caller.config, "D:\\OUT\\");
  // The size is tested first, so an empty list is never indexed.
  fuzz::check(s.kinds.size() == 1 && s.kinds[0] == caller.config.doorway_kind, "DOORWAY names its kind");
  fuzz::check(s.output_path == caller.config.doorway_path, "DOORWAY writes into the doorway folder");
  find_kind(s.kinds[0]);
  fuzz::build_every_writer(caller, settings);
  return 0;
}
