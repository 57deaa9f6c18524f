#pragma once
// zr --run: the conversion, then the door started on the channel its files
// name. The run's platform is the caller's: its console is held back until
// the caller is known (a caller on standard I/O sees none of it), and every
// file the run writes for the door is remembered, to be removed once the
// door has ended (unless QVXKEEP=Y).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "caller/run_context.hpp"
#include "doortypes/door_types.hpp"
#include "platform/platform.hpp"

namespace zr {

// PROGRAM and its ARGS, the words after "--" as they were given.
struct DoorCommand {
  std::vector<std::string> words;
};

// The path of the door's program as its start would find it (a name
// without "/" looked up in PATH); a failure "No Door Program", "Door
// Program Not Found" or "Door Program Not Executable" (with the system's
// error) for one that cannot be started.
std::string door_program(const DoorCommand& command, const Environment& env);

// The channel the door gets, as --check names it; a failure for a caller's
// socket that is not open in zr (the run refuses it), as the run raises it.
std::string channel_description(const CallerRecord& caller, const RunSettings& settings, const Selection& selection);

class DoorLaunch {
 public:
  DoorLaunch(Platform& os, DoorCommand command);
  ~DoorLaunch();
  DoorLaunch(const DoorLaunch&) = delete;
  DoorLaunch& operator=(const DoorLaunch&) = delete;

  // The platform the conversion runs on.
  Platform& platform();
  // Raises the failure of a --run with no program after "--".
  void require_program() const;
  // Before the door type's files are written: the channel made (the loopback
  // pair, the connection of -C, the serial line) and put into the caller
  // record, so that the files name what the door gets; the console shown or
  // dropped.
  void prepare(RunContext& ctx, const Selection& selection);
  // The door type's files are written: what the run writes after them (the
  // activity log) is no file of the door's.
  void written();
  // After the conversion: the door started and waited for, its exit code
  // returned; a failed conversion starts nothing. The files written are
  // removed either way (unless QVXKEEP=Y).
  int finish(RunContext& ctx);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zr
