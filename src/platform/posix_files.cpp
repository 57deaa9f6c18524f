#include "platform/posix_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/failure.hpp"

namespace zr {

namespace {

bool parent_exists(const std::string& host) {
  auto slash = host.find_last_of('/');
  if (slash == std::string::npos) return true;
  std::string parent = slash == 0 ? std::string("/") : host.substr(0, slash);
  struct stat st{};
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void fail(int os_error, const std::string& host) {
  throw Failure(dos_error_number(os_error, parent_exists(host)));
}

// A descriptor that is closed on every way out; closing reports late write
// errors (a full disk shows up there on some file systems).
class Fd {
 public:
  // With missing_ok, a file missing from an existing folder leaves the
  // descriptor closed (is_open() false) instead of failing.
  Fd(const std::string& host, int flags, bool missing_ok = false) : host_(host) {
    fd_ = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0 && !(missing_ok && errno == ENOENT && parent_exists(host_))) fail(errno, host_);
  }
  bool is_open() const { return fd_ >= 0; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void close() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) fail(errno, host_);
  }
  void write_all(std::string_view bytes, off_t offset = -1) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = offset < 0 ? ::write(fd_, bytes.data() + done, bytes.size() - done)
                             : ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                        offset + static_cast<off_t>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        fail(errno, host_);
      }
      if (n == 0) fail(ENOSPC, host_);
      done += static_cast<std::size_t>(n);
    }
  }
  // Reads up to `length` bytes from `offset`; returns how many were read.
  std::size_t read_some(char* into, std::size_t length, off_t offset) {
    std::size_t done = 0;
    while (done < length) {
      ssize_t n = ::pread(fd_, into + done, length - done, offset + static_cast<off_t>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        fail(errno, host_);
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

 private:
  std::string host_;
  int fd_ = -1;
};

}  // namespace

std::string PosixFileSystem::host(const std::string& dos_path) const {
  return match_case(dos_to_host(dos_path, drives_));
}

// Two texts naming one folder ("C:\PCB\", "c:\pcb\..\PCB\", a second drive
// letter or a link onto it) give one answer: links and dot parts resolved.
std::string PosixFileSystem::host_path(const std::string& dos_path) {
  const std::filesystem::path p = host(dos_path);
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(p, ec);
  if (ec) canonical = std::filesystem::absolute(p, ec);
  std::string text = canonical.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

std::string PosixFileSystem::read(const std::string& dos_path) {
  std::string host = this->host(dos_path);
  Fd fd(host, O_RDONLY);
  std::string bytes;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, host);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::string PosixFileSystem::read_at(const std::string& dos_path, std::uint64_t offset,
                                     std::size_t length, IfMissing if_missing) {
  std::string host = this->host(dos_path);
  std::string bytes(length, '\0');
  Fd file(host, O_RDONLY, /*missing_ok=*/if_missing == IfMissing::zeros);
  if (file.is_open()) file.read_some(bytes.data(), length, static_cast<off_t>(offset));
  return bytes;  // a missing file reads as zero bytes
}

void PosixFileSystem::write(const std::string& dos_path, std::string_view bytes) {
  std::string host = this->host(dos_path);
  Fd fd(host, O_WRONLY | O_CREAT | O_TRUNC);
  fd.write_all(bytes);
  fd.close();
}

void PosixFileSystem::write_at(const std::string& dos_path, std::uint64_t offset,
                               std::string_view bytes) {
  std::string host = this->host(dos_path);
  Fd fd(host, O_RDWR | O_CREAT);
  fd.write_all(bytes, static_cast<off_t>(offset));
  fd.close();
}

void PosixFileSystem::append(const std::string& dos_path, std::string_view bytes) {
  std::string host = this->host(dos_path);
  Fd fd(host, O_WRONLY | O_CREAT | O_APPEND);
  while (::flock(fd.get(), LOCK_EX) != 0) {
    if (errno != EINTR) fail(errno, host);
  }
  fd.write_all(bytes);
  fd.close();  // closing releases the lock
}

}  // namespace zr
