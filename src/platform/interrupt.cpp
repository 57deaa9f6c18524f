/*
 * The handler only records a signal in process-wide flags; ordinary code polls them later, so the
 * exception is never thrown from inside the handler.
 */
#include "platform/interrupt.hpp"

#include <signal.h>

#include <csignal>

#include "textio/failure.hpp"

namespace zr {

namespace {

// Volatile sig_atomic_t is what a handler may portably write while other code reads it.
volatile std::sig_atomic_t g_interrupted = 0;
volatile std::sig_atomic_t g_signal = 0;
volatile std::sig_atomic_t g_count = 0;

extern "C" void note_interrupt(int signal) {
  g_interrupted = 1;
  g_signal = signal;
  g_count = g_count + 1;
}

}  // namespace

void catch_interrupts() {
  struct sigaction action{};
  action.sa_handler = note_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait in progress returns at once
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
  struct sigaction ignore{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGTTOU, &ignore, nullptr);
}

bool interrupted() { return g_interrupted != 0; }

// Count is read first: a signal between the two reads pairs the old count with the new last.
Interrupts interrupts() { return {static_cast<int>(g_count), static_cast<int>(g_signal)}; }

// Nothing resets the flag, so each call after the first signal throws again.
void stop_if_interrupted() {
  if (interrupted()) {
    throw Failure::with_message(kRunInterrupted)
        .explained("the run was stopped by a signal (a hang-up or a kill); its files may be missing or part-written, "
                   "so do not start the door");
  }
}

}  // namespace zr
