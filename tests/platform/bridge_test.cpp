// The byte bridge between a caller on standard I/O and the door's loopback
// socket, over real pipes and sockets: every byte both ways, whatever the
// sizes the two sides write in and whichever side closes first; a side that
// stops reading holds the other back rather than filling memory.
#include "platform/bridge.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <string>
#include <thread>

#include "platform/door_process.hpp"

namespace zr {
namespace {

std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// Writes `bytes` in pieces of `chunk`; false once the other end is gone.
bool write_in_chunks(int fd, const std::string& bytes, std::size_t chunk) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = std::min(chunk, bytes.size() - at);
    const ssize_t n = ::send(fd, bytes.data() + at, length, MSG_NOSIGNAL);
    const ssize_t m = n < 0 && errno == ENOTSOCK ? ::write(fd, bytes.data() + at, length) : n;
    if (m < 0 && errno == EINTR) continue;
    if (m <= 0) return false;
    at += static_cast<std::size_t>(m);
  }
  return true;
}

std::string read_to_end(int fd) {
  std::string got;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return got;
    got.append(buf, static_cast<std::size_t>(n));
  }
}

enum class Order {
  caller_first,     // the caller sends and closes; the door reads to the end, then sends and closes
  door_first,       // the door sends and closes at once, before it reads a byte
  door_half_first,  // the door sends and shuts its writing; it reads on till the caller closes
};

struct Case {
  std::size_t chunk;
  std::size_t size;  // bytes each way
  Order order;
  bool caller_on_socket;  // the caller's standard I/O a socket, else pipes
};

class BridgeRun : public ::testing::TestWithParam<Case> {};

TEST_P(BridgeRun, EveryByteBothWays) {
  const Case c = GetParam();
  ::signal(SIGPIPE, SIG_IGN);  // a pipe's writer meets a bridge that is gone
  int in[2], out[2];           // [0] read end, [1] write end
  if (c.caller_on_socket) {
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out), 0);
  } else {
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
  }
  const SocketPair pair = loopback_socket_pair();
  ASSERT_EQ(pair.error, 0);
  const std::string from_caller = random_bytes(c.size, 1);
  const std::string from_door = random_bytes(c.size, 2);

  std::string door_got, caller_got;
  std::thread bridge_thread([&] {
    Bridge bridge(in[0], out[1], pair.bridge);
    EXPECT_TRUE(run_bridge(bridge));
    ::close(out[1]);  // the caller's reader sees the end
  });
  std::thread caller_writer([&] {
    write_in_chunks(in[1], from_caller, c.chunk);
    ::close(in[1]);
  });
  std::thread caller_reader([&] { caller_got = read_to_end(out[0]); });
  switch (c.order) {
    case Order::caller_first:
      door_got = read_to_end(pair.door);
      EXPECT_TRUE(write_in_chunks(pair.door, from_door, c.chunk));
      ::close(pair.door);
      break;
    case Order::door_first:
      EXPECT_TRUE(write_in_chunks(pair.door, from_door, c.chunk));
      ::close(pair.door);
      break;
    case Order::door_half_first:
      EXPECT_TRUE(write_in_chunks(pair.door, from_door, c.chunk));
      ::shutdown(pair.door, SHUT_WR);
      door_got = read_to_end(pair.door);
      ::close(pair.door);
      break;
  }
  bridge_thread.join();
  ::close(in[0]);  // a caller still sending to a door that is gone stops
  caller_writer.join();
  caller_reader.join();
  ::close(out[0]);
  ::close(pair.bridge);

  if (c.order == Order::door_first) {
    // A socket closed with bytes unread resets the connection, and the
    // reset drops what the bridge had not read yet: the caller gets the
    // door's bytes up to there, in order, and the bridge ends.
    EXPECT_EQ(caller_got, from_door.substr(0, caller_got.size()));
  } else {
    EXPECT_TRUE(caller_got == from_door) << caller_got.size() << " of " << from_door.size()
                                         << " bytes reached the caller";
    EXPECT_TRUE(door_got == from_caller) << door_got.size() << " of " << from_caller.size()
                                         << " bytes reached the door";
  }
}

INSTANTIATE_TEST_SUITE_P(ChunksAndCloseOrders, BridgeRun,
                         ::testing::Values(
                             // one byte at a time
                             Case{1, 20000, Order::caller_first, false}, Case{1, 20000, Order::door_half_first, true},
                             // odd sizes, pages, the bridge's buffer, and more than it holds at once
                             Case{7, 300000, Order::caller_first, true},
                             Case{4096, 3 << 20, Order::caller_first, false},
                             Case{65536, 3 << 20, Order::door_half_first, false},
                             Case{1 << 20, 3 << 20, Order::caller_first, true},
                             Case{1 << 20, 3 << 20, Order::door_half_first, true},
                             // the door gone early: the bridge ends, the caller has what came before
                             Case{4096, 3 << 20, Order::door_first, false},
                             Case{1 << 20, 3 << 20, Order::door_first, true}, Case{1, 1000, Order::door_first, false}));

// A door that never reads: the caller's bytes stop being taken once the
// bridge's buffer and the sockets' queues are full, far short of what the
// caller offers; its bytes from the door still come through.
TEST(Bridge, ADoorThatNeverReadsHoldsTheCallerBack) {
  int in[2], out[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in), 0);
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out), 0);
  const SocketPair pair = loopback_socket_pair();
  ASSERT_EQ(pair.error, 0);
  std::thread bridge_thread([&] {
    Bridge bridge(in[0], out[1], pair.bridge);
    run_bridge(bridge);
  });
  // 100 MB offered without waiting; the writer stops where the bridge stops reading.
  const std::string block(1 << 16, 'x');
  std::size_t taken = 0;
  for (std::size_t offered = 0; offered < 100'000'000; offered += block.size()) {
    pollfd p{in[1], POLLOUT, 0};
    if (::poll(&p, 1, 500) == 0) break;  // nothing more is taken
    const ssize_t n = ::send(in[1], block.data(), block.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) taken += static_cast<std::size_t>(n);
  }
  EXPECT_LT(taken, std::size_t{64} << 20) << "the bridge went on taking bytes the door never read";
  const std::string hello = "still here";
  ASSERT_TRUE(write_in_chunks(pair.door, hello, hello.size()));
  ::shutdown(pair.door, SHUT_RDWR);
  ::close(pair.door);
  bridge_thread.join();
  ::close(out[1]);
  EXPECT_EQ(read_to_end(out[0]), hello);
  for (int fd : {in[0], in[1], out[0], pair.bridge}) ::close(fd);
}

}  // namespace
}  // namespace zr
