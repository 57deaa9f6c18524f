#pragma once
// The byte bridge between a caller on standard input/output and the door's
// end of a loopback socket: bytes copied both ways as they come, 8-bit
// clean, nothing translated. Each direction holds at most one fixed buffer;
// a full buffer stops the reading on its side until the other side takes
// bytes again, so a caller that sends without pause or a door that never
// reads costs no more memory than the two buffers. Nothing waits in a loop:
// the bridge says which descriptors it waits on, and moves bytes only when
// poll says they can move.
#include <poll.h>

#include <cstddef>
#include <vector>

namespace zr {

class Bridge {
 public:
  static constexpr std::size_t kBuffer = 64 * 1024;

  // `caller_in` and `caller_out` are the caller's side (zr's standard input
  // and output), `door` the bridge's end of the door's socket. The door's
  // end is made non-blocking; the caller's side is reached through
  // descriptors of the bridge's own where the system gives them, so the
  // board's descriptors keep their flags.
  Bridge(int caller_in, int caller_out, int door);
  ~Bridge();
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // What the bridge waits for now; empty once both directions are done.
  std::vector<pollfd> waits() const;
  // Moves what the poll results (of exactly the waits() given) let move.
  void move(const std::vector<pollfd>& ready);

  // The caller's input ended (end of file, an error): what was read from it
  // goes on to the door, then the door's end is shut for writing.
  bool caller_ended() const { return to_door_.source_ended; }
  // The caller's output cannot be written any more (the caller is gone).
  bool caller_lost() const { return to_caller_.sink_failed; }
  // The door's end gave end of file and everything read from it went out.
  bool door_ended() const { return to_caller_.done(); }
  // Both directions are done.
  bool done() const { return to_door_.done() && to_caller_.done(); }

  // The door's end shut both ways: the door sees its connection drop.
  void close_door_end();
  // The caller's side stops being read (after a hang-up); what the door
  // still writes goes out while the caller takes it.
  void stop_reading_caller();

 private:
  struct Direction {
    int from = -1;
    int to = -1;
    bool to_socket = false;    // send, never waiting, no SIGPIPE
    bool from_socket = false;  // recv, never waiting
    bool capped = false;       // a blocking sink: at most PIPE_BUF bytes a write
    std::vector<char> buffer = std::vector<char>(kBuffer);
    std::size_t start = 0;
    std::size_t end = 0;
    bool source_ended = false;
    bool sink_failed = false;
    bool shut = false;  // the sink was shut for writing after the source ended
    bool empty() const { return start == end; }
    bool done() const { return (source_ended && empty()) || sink_failed; }
  };
  void read_into(Direction& d);
  void write_from(Direction& d);
  void finish(Direction& d);

  Direction to_door_;
  Direction to_caller_;
  int door_ = -1;
  std::vector<int> own_;  // descriptors the bridge opened, closed with it
};

// Runs the bridge on its own until both directions are done; for the
// bridge's tests and the bench. Returns false if a wait failed.
bool run_bridge(Bridge& bridge);

}  // namespace zr
