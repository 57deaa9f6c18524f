#pragma once
// The door as a process of its own: started in a process group of its own,
// watched while it runs (the caller's time, the caller's line, the signals
// zr gets), and never left behind. Every descriptor zr opens is
// close-on-exec; the door gets its standard streams and at most the one
// descriptor its drop file names, whatever else zr had open.
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zr {

class Bridge;

// How the door is started.
struct DoorStart {
  std::string program;                                   // the path of the program (find_program)
  std::vector<std::string> args;                         // its arguments, after the program itself
  std::vector<std::pair<std::string, std::string>> env;  // set over zr's own environment
  std::string folder;                                    // its working folder, a host path
  int inherited = -1;                                    // the descriptor the door keeps, by its number; -1: none
  bool hand_over = false;                                // zr's copy of `inherited` is closed once the door has it
  bool stdio = true;  // false: standard input and output are /dev/null (the caller is on the socket)
};

// The program as an exec would find it: a name without "/" is looked up in
// the folders of `path_variable`. `error` is 0, ENOENT (not found) or
// EACCES (found, not executable).
struct ProgramFound {
  std::string path;
  int error = 0;
};
ProgramFound find_program(const std::string& program, const std::string& path_variable);

// The exit code a shell gives a program that could not be started: 127 not
// found, 126 found but not executable.
int start_error_code(int error);

// What ends the call while the door runs.
struct DoorWatch {
  std::optional<std::chrono::steady_clock::time_point> deadline;  // the caller's time
  Bridge* bridge = nullptr;                                       // the caller's bytes, bridged to the door's socket
  int caller = -1;       // a descriptor whose hang-up ends the call (an inherited socket, a stdio line)
  bool carrier = false;  // `caller` is a serial line: its carrier is asked for once a second
  std::chrono::milliseconds grace{10000};  // from SIGHUP to SIGKILL
};

enum class DoorEnd { exited, deadline, hangup, signal };

struct DoorOutcome {
  int start_error = 0;  // errno when the door could not be started; 0: it ran
  int status = 0;       // the door's exit code, 128+n when signal n ended it
  DoorEnd end = DoorEnd::exited;
  int signal = 0;  // the signal zr got and passed on (DoorEnd::signal)
};

// Starts the door and waits until it and every process of its group have
// ended. At the deadline, at a hang-up, or on SIGTERM, SIGINT or SIGHUP to
// zr, the door's group gets SIGHUP (the signal zr got, for those), and
// SIGKILL `grace` later if any of it still runs; a group left behind by a
// door that ended gets the same. While the door runs, zr passes on every
// one of those three signals rather than failing.
DoorOutcome run_door(const DoorStart& start, DoorWatch& watch);

// A connected pair of TCP sockets on the loopback: one end for the bridge,
// one for the door. `error` is the errno of a step that failed.
struct SocketPair {
  int bridge = -1;
  int door = -1;
  int error = 0;
};
SocketPair loopback_socket_pair();

// A TCP connection to host:port. `error` is the errno (or, for a name that
// does not resolve, EHOSTUNREACH) with `reason` in words.
struct Connection {
  int fd = -1;
  int error = 0;
  std::string reason;
};
Connection connect_tcp(const std::string& host, const std::string& port);

// Whether `fd` is an open socket of this process.
bool open_socket(int fd);

// The serial line's device opened for the door (read and write, not the
// controlling terminal, not waiting for carrier); -1 with errno set.
int open_line(const std::string& device);

// A descriptor closed.
void close_descriptor(int fd);

// Removes the file at a host path (a link is removed, never followed);
// a missing file is no fault.
void remove_host_file(const std::string& host_path);

}  // namespace zr
