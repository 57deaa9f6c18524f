// zr --run measured against what it stands in for, side by side in one run:
// the bridge against a direct loopback socket pair (bulk both ways, and a
// one-byte echo), the cost of a door that neither reads nor writes, and
// the start of a door against a plain run followed by a fork/exec.
//
//   zr_launch_bench --zr PATH --door PATH [--rounds N] [--mib N]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Times three phases in turn (data transfer, an idle door, start-up) and prints Markdown tables of
// the results against fixed targets. Board holds a temporary directory and builds zr's argument
// vectors, spawn and reap run a process to its exit status, and BridgedDoor keeps one running zr
// with a pipe in each direction. bulk and round_trips take the write and read descriptors
// separately, so the same code times a single two-way socket and a pair of pipes. Board::caller
// has to write the drop file before a zr that reads it is spawned, and main rewrites it between
// phases.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes its own copy to sort, so the caller's sample order survives. An even count yields the
// upper of the two middle values: for 100 samples that is index 50. An empty vector gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The position is rounded down with no interpolation: p = 0.9 over 100 samples gives 0.9 * 99 =
// 89.1, so index 89. p must lie in 0 to 1 to stay inside the vector.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void die(const char* what) {
  std::perror(what);
  std::exit(2);
}

// A connected pair of TCP sockets on the loopback, as a board's door gets one.
void tcp_pair(int& a, int& b) {
  // Close-on-exec here and on both ends keeps these sockets out of the zr processes spawned later.
  const int l = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof at;
  // The port is left at 0, so the kernel picks a free one; getsockname writes it back into `at`,
  // which connect then uses.
  if (::bind(l, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || ::listen(l, 1) != 0 ||
      ::getsockname(l, reinterpret_cast<sockaddr*>(&at), &n) != 0) {
    die("listen");
  }
  a = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // One thread can connect before it accepts, because the kernel completes the handshake into the
  // listen backlog.
  if (::connect(a, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) die("connect");
  b = ::accept4(l, nullptr, nullptr, SOCK_CLOEXEC);
  ::close(l);
  // Without TCP_NODELAY, small writes could be held back to be merged, which would distort the
  // one-byte echo times.
  const int on = 1;
  ::setsockopt(a, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  ::setsockopt(b, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// A pipe or socket may take part of a buffer, so the loop advances by what was written until
// nothing is left. An interrupted call is retried; other failures end the bench.
void write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) die("write");
    p += w;
    n -= static_cast<std::size_t>(w);
  }
}

// Reads exactly n bytes (or to the end).
std::size_t read_n(int fd, std::size_t n) {
  std::vector<char> buf(1 << 16);
  std::size_t got = 0;
  while (got < n) {
    // The request is capped at what is still wanted, so bytes belonging to a later exchange stay
    // in the descriptor.
    const ssize_t r = ::read(fd, buf.data(), std::min(buf.size(), n - got));
    if (r < 0 && errno == EINTR) continue;
    // End of input and a read error both stop the loop; callers detect them by comparing the
    // returned count with n.
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

// The echo the door does, in the bench's own thread for the direct pair.
void echo(int fd) {
  std::vector<char> buf(1 << 16);
  for (;;) {
    const ssize_t r = ::read(fd, buf.data(), buf.size());
    // main ends this thread by shutting down the write side of the other socket, which makes read
    // return 0. The descriptor stays open for main to close.
    if (r <= 0) return;
    write_all(fd, buf.data(), static_cast<std::size_t>(r));
  }
}

// Bulk: `bytes` sent and the same echoed back, at once. Milliseconds.
double bulk(int to, int from, std::size_t bytes) {
  const std::vector<char> block(1 << 16, 'x');
  const auto start = Clock::now();
  // Sending needs its own thread: if everything were written before reading began, the echo would
  // fill the buffers, the door would stop reading and both sides would block.
  std::thread sender([&] {
    for (std::size_t sent = 0; sent < bytes; sent += block.size()) {
      // The last block is cut to the remainder, so exactly `bytes` go out even when that is not a
      // multiple of 64 KiB.
      write_all(to, block.data(), std::min(block.size(), bytes - sent));
    }
  });
  const std::size_t got = read_n(from, bytes);
  sender.join();
  if (got != bytes) die("bulk: short echo");
  return ms_since(start);
}

// One-byte round trips, each in microseconds.
std::vector<double> round_trips(int to, int from, int n) {
  std::vector<double> us;
  char b = 'a';
  for (int k = 0; k < n; ++k) {
    const auto start = Clock::now();
    write_all(to, &b, 1);
    if (read_n(from, 1) != 1) die("echo");
    us.push_back(ms_since(start) * 1000);
  }
  return us;
}

// Owns a fresh directory under /tmp with `in` for the drop file and `out` for zr's output; the
// destructor deletes the whole tree.
struct Board {
  fs::path root;
  std::string zr, door;
  Board(std::string z, std::string d) : zr(std::move(z)), door(std::move(d)) {
    char tmpl[] = "/tmp/zr-launch-bench-XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) die("mkdtemp");
    root = tmpl;
    fs::create_directories(root / "in");
    fs::create_directories(root / "out");
  }
  ~Board() { fs::remove_all(root); }
  // Replaces the drop file with one whose second line is `comm`: main passes "stdio" for the
  // bridged doors and "local" for the start-up runs. The other lines stay fixed, so the phases
  // differ in that value alone.
  void caller(const std::string& comm) const {
    std::ofstream(root / "in" / "BBSDEV.DRP", std::ios::binary)
        << "1.0\r\n"
        << comm << "\r\n\r\nJOHN Q PUBLIC\r\n3\r\n80\r\n24\r\nY\r\nN\r\n\r\n\r\nIBM437\r\nen-US\r\n"
        << "SOME BBS 1.0\r\nTHE SAMPLE BOARD\r\nSAM SYSOP\r\n30\r\n1\r\nY\r\n";
  }
  std::vector<std::string> conversion(const std::string& door_type) const {
    return {zr, door_type, (root / "in").string(), (root / "out").string(), "-FBBSDEV.DRP"};
  }
  // Extends the plain conversion so both runs share the same arguments: zr --run DOOR_TYPE in out
  // -FBBSDEV.DRP -- program...
  std::vector<std::string> run(const std::string& door_type, const std::vector<std::string>& program) const {
    std::vector<std::string> a = conversion(door_type);
    a.insert(a.begin() + 1, "--run");
    a.push_back("--");
    a.insert(a.end(), program.begin(), program.end());
    return a;
  }
};

// A process with `in` and `out` as its standard input and output.
pid_t spawn(const std::vector<std::string>& args, int in, int out) {
  std::vector<char*> argv;
  // These pointers borrow from `args`, which outlives the posix_spawn call. argv[0] has to be a
  // path, since posix_spawn does not search PATH.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // dup2 clears close-on-exec on the copy, so the child keeps descriptors 0 and 1 while the
  // close-on-exec originals vanish at exec.
  if (in >= 0) posix_spawn_file_actions_adddup2(&fa, in, 0);
  if (out >= 0) posix_spawn_file_actions_adddup2(&fa, out, 1);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (in < 0) posix_spawn_file_actions_adddup2(&fa, null, 0);
  if (out < 0) posix_spawn_file_actions_adddup2(&fa, null, 1);
  pid_t pid = 0;
  // The child gets just these three variables, so settings in the user's environment cannot change
  // what is measured.
  std::vector<std::string> envs{"QVXPORTS=COM1=;COM2=;COM3=;COM4=", "PATH=/usr/bin:/bin", "QVXCONF="};
  std::vector<char*> envp;
  for (std::string& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) die("posix_spawn");
  posix_spawn_file_actions_destroy(&fa);
  ::close(null);
  return pid;
}

// Blocks until the process ends. Death by signal maps to 128 plus its number, as shells do:
// SIGTERM (15) gives 143, which cannot pass for a clean exit of 0.
int reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// zr --run with the test door as an echo, the caller on pipes; returns
// once the door's greeting has come.
struct BridgedDoor {
  pid_t pid = -1;
  int to = -1, from = -1;
  // Pipe `a` carries bench to zr and `c` carries zr to bench. The constructor returns as soon as
  // zr is spawned; waiting for the greeting is left to greeted(). The parent closes the child's
  // ends so that a read on `from` can see end of input once zr is gone.
  explicit BridgedDoor(const Board& b, const std::vector<std::string>& door_args = {}) {
    int a[2], c[2];
    if (::pipe2(a, O_CLOEXEC) != 0 || ::pipe2(c, O_CLOEXEC) != 0) die("pipe");
    std::vector<std::string> program{b.door};
    program.insert(program.end(), door_args.begin(), door_args.end());
    pid = spawn(b.run("DOOR32.SYS", program), a[0], c[1]);
    ::close(a[0]);
    ::close(c[1]);
    to = a[1];
    from = c[0];
  }
  // Reads a byte at a time up to the newline that follows "FDS ", so no later output is swallowed
  // and the first timed echo starts on an empty stream. The find test comes first, which keeps
  // back() from being called on an empty string.
  void greeted() const {
    std::string got;
    char ch;
    while (got.find("FDS ") == std::string::npos || got.back() != '\n') {
      if (::read(from, &ch, 1) != 1) die("greeting");
      got += ch;
    }
  }
  int end() {
    // Sends the quit word, reads up to the same six bytes back, then waits for zr. The pipes stay
    // open until it has been reaped, and its exit status is returned.
    write_all(to, "~quit~", 6);
    read_n(from, 6);
    const int code = reap(pid);
    ::close(to);
    ::close(from);
    return code;
  }
};

// The CPU zr itself used so far, in clock ticks.
long cpu_ticks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name sits in parentheses and may itself contain spaces or parentheses, so
  // splitting starts after the last ')' and the space behind it.
  const auto close = text.rfind(')');
  std::vector<std::string> fields;
  std::string f;
  for (std::size_t k = close + 2; k <= text.size(); ++k) {
    // Running one step past the end flushes the last field, which has no space after it.
    if (k == text.size() || text[k] == ' ') {
      fields.push_back(f);
      f.clear();
    } else {
      f += text[k];
    }
  }
  // fields[0] is the state (field 3); utime and stime are fields 14 and 15
  return std::stol(fields.at(11)) + std::stol(fields.at(12));
}

}  // namespace

int main(int argc, char** argv) {
  std::string zr, door;
  int rounds = 100;
  std::size_t mib = 64;
  // Arguments are taken as flag and value pairs; an unknown flag is skipped with its value, and a
  // final flag without one is ignored.
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string a = argv[k];
    if (a == "--zr") zr = argv[k + 1];
    if (a == "--door") door = argv[k + 1];
    if (a == "--rounds") rounds = std::atoi(argv[k + 1]);
    if (a == "--mib") mib = static_cast<std::size_t>(std::atol(argv[k + 1]));
  }
  if (zr.empty() || door.empty()) {
    std::fprintf(stderr, "usage: zr_launch_bench --zr PATH --door PATH [--rounds N] [--mib N]\n");
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  Board board(zr, door);
  // Shifting by 20 turns MiB into bytes: 64 becomes 67,108,864.
  const std::size_t bytes = mib << 20;

  // Bulk and echo, direct and bridged, interleaved.
  std::vector<double> direct_ms, bridged_ms, direct_us, bridged_us;
  board.caller("stdio");
  // Direct and bridged runs alternate so that a slow spell of the machine affects both. The
  // one-byte samples of the three rounds are pooled into 6,000 per side, while bulk keeps one time
  // per round.
  for (int r = 0; r < 3; ++r) {
    int a = -1, b = -1;
    tcp_pair(a, b);
    std::thread door_thread(echo, b);
    direct_ms.push_back(bulk(a, a, bytes));
    const auto us = round_trips(a, a, 2000);
    direct_us.insert(direct_us.end(), us.begin(), us.end());
    ::shutdown(a, SHUT_WR);
    // The shutdown just before this gives echo its end of input; joining without it would wait
    // forever. Both sockets are closed after the thread has stopped using them.
    door_thread.join();
    ::close(a);
    ::close(b);

    BridgedDoor d(board);
    // Start-up must be over before timing begins, and greeting bytes left in the pipe would be
    // counted as echo.
    d.greeted();
    bridged_ms.push_back(bulk(d.to, d.from, bytes));
    const auto bus = round_trips(d.to, d.from, 2000);
    bridged_us.insert(bridged_us.end(), bus.begin(), bus.end());
    if (d.end() != 0) die("bridged door");
  }
  const double mib_each_way = static_cast<double>(mib);
  // MiB divided by seconds: 64 MiB with a median of 500 ms is 128 MiB/s each way.
  const double direct_rate = mib_each_way / (median(direct_ms) / 1000);
  const double bridged_rate = mib_each_way / (median(bridged_ms) / 1000);

  // Idle: a door that neither reads nor writes for 5 s.
  BridgedDoor idle(board, {"--silent"});
  // Polls for the marker file for up to about 5 s (500 waits of 10 ms), then carries on whether or
  // not it has appeared.
  for (int k = 0; k < 500 && !fs::exists(board.root / "out" / "silent.started"); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Lets start-up work settle so that its CPU time falls before the first reading.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const long before = cpu_ticks(idle.pid);
  const auto idle_start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const long after = cpu_ticks(idle.pid);
  // The measured time is used rather than the nominal 5 s, since a sleep can overrun. At 100 ticks
  // a second, one tick over 5 s is 0.2 %, so the 1 % target is about five ticks.
  const double idle_s = ms_since(idle_start) / 1000;
  const double idle_percent =
      100.0 * static_cast<double>(after - before) / (static_cast<double>(::sysconf(_SC_CLK_TCK)) * idle_s);
  ::kill(idle.pid, SIGTERM);
  ::close(idle.to);
  ::close(idle.from);
  // The status is ignored because SIGTERM has just been sent; the wait still collects the process
  // before the start-up phase.
  reap(idle.pid);
  fs::remove(board.root / "out" / "silent.started");

  // Start-up: zr --run ... -- /bin/true against a plain run, then /bin/true.
  board.caller("local");
  std::vector<double> run_ms, plain_ms, true_ms, ratios;
  for (int r = 0; r < rounds + 10; ++r) {
    double t_run = 0, t_plain = 0, t_true = 0;
    for (int order = 0; order < 2; ++order) {
      // Even rounds time zr --run first and odd rounds the plain pair first, so neither gains
      // steadily from running second.
      if ((order == 0) == (r % 2 == 0)) {
        auto s = Clock::now();
        if (reap(spawn(board.run("DOOR32.SYS", {"/bin/true"}), -1, -1)) != 0) die("zr --run /bin/true");
        t_run = ms_since(s);
      } else {
        auto s = Clock::now();
        if (reap(spawn(board.conversion("DOOR32.SYS"), -1, -1)) != 0) die("zr");
        const double converted = ms_since(s);
        s = Clock::now();
        reap(spawn({"/bin/true"}, -1, -1));
        t_true = ms_since(s);
        // The baseline is the sum of two separately timed processes; for example 2.0 ms for zr and
        // 0.5 ms for /bin/true give 2.5 ms.
        t_plain = converted + t_true;
      }
    }
    if (r < 10) continue;  // warm-up
    run_ms.push_back(t_run);
    plain_ms.push_back(t_plain);
    true_ms.push_back(t_true);
    // Dividing within a round compares runs made moments apart, so drift over the whole bench
    // largely cancels out.
    ratios.push_back(t_run / t_plain);
  }

  std::printf("## zr --run\n\n");
  std::printf("Bulk: %zu MiB each way at once, echoed by the door, 3 rounds; echo: 3 x 2000 one-byte round trips.\n\n",
              mib);
  std::printf("| Measure | direct loopback pair | through zr's bridge | ratio / added | target | |\n");
  std::printf("|---|---:|---:|---:|---:|---|\n");
  // Higher is better here, so the test is at least 0.5; the other targets are upper limits.
  const double ratio = bridged_rate / direct_rate;
  std::printf("| bulk throughput, MiB/s each way (median) | %.0f | %.0f | %.2f | at least 0.5 | %s |\n", direct_rate,
              bridged_rate, ratio, ratio >= 0.5 ? "meets" : "MISSES");
  const double added = median(bridged_us) - median(direct_us);
  std::printf("| one-byte echo, us (median) | %.1f | %.1f | +%.1f us | at most +1000 us | %s |\n", median(direct_us),
              median(bridged_us), added, added <= 1000 ? "meets" : "MISSES");
  std::printf("| one-byte echo, us (p90) | %.1f | %.1f | +%.1f us | | |\n", percentile(direct_us, 0.9),
              percentile(bridged_us, 0.9), percentile(bridged_us, 0.9) - percentile(direct_us, 0.9));
  std::printf("\n| Idle door, %.1f s | zr's CPU | target | |\n|---|---:|---:|---|\n", idle_s);
  std::printf("| a door that neither reads nor writes | %.2f %% of one core (%ld ticks) | under 1 %% | %s |\n",
              idle_percent, after - before, idle_percent < 1 ? "meets" : "MISSES");
  // The verdict rests on this ratio of medians; the median of the paired ratios is printed beside
  // it for comparison.
  const double start_ratio = median(run_ms) / median(plain_ms);
  std::printf("\nStart-up: %d rounds, interleaved, after 10 warm-up rounds (a local caller, DOOR32.SYS).\n\n", rounds);
  std::printf("| Run | median ms | p10 ms | p90 ms |\n|---|---:|---:|---:|\n");
  std::printf("| zr --run DOOR32.SYS ... -- /bin/true | %.3f | %.3f | %.3f |\n", median(run_ms),
              percentile(run_ms, 0.1), percentile(run_ms, 0.9));
  std::printf("| zr DOOR32.SYS ..., then /bin/true | %.3f | %.3f | %.3f |\n", median(plain_ms),
              percentile(plain_ms, 0.1), percentile(plain_ms, 0.9));
  std::printf("| of which /bin/true | %.3f | %.3f | %.3f |\n", median(true_ms), percentile(true_ms, 0.1),
              percentile(true_ms, 0.9));
  std::printf("\n| Ratio | of medians | median of paired rounds | target | |\n|---|---:|---:|---:|---|\n");
  std::printf("| start-up against a plain run and a fork/exec | %.3f | %.3f | at most 1.5 | %s |\n", start_ratio,
              median(ratios), start_ratio <= 1.5 ? "meets" : "MISSES");
  // A missed target appears in the tables but does not change the exit status; 2 is kept for usage
  // errors and failed steps.
  return 0;
}
