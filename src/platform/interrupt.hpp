#pragma once
// SIGTERM, SIGINT and SIGHUP end a run as a failure, never halfway through a
// file: the handler only notes the signal, and the run stops at the next
// place that asks (every file operation, every wait on the serial line, each
// step), which unwinds it through its one failure path, so the serial line
// gets its settings back and no temporary file stays behind. SIGTTOU is
// ignored: changing the settings of a line that is the controlling terminal
// of a background run must not stop the run for good.
namespace zr {

inline constexpr const char* kRunInterrupted = "Run Interrupted";

// Installs the handlers; once per process, before the run.
void catch_interrupts();

// Whether one of the three signals has come.
bool interrupted();

// How many of the three signals have come, and the last one; while a door
// runs, each is passed on to it.
struct Interrupts {
  int count = 0;
  int last = 0;
};
Interrupts interrupts();

// Raises the failure "Run Interrupted" once a signal has come.
void stop_if_interrupted();

}  // namespace zr
