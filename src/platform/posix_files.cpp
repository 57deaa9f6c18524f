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

[[noreturn]] void fail(int os_error, const std::string& host, std::string_view action = {}) {
  Failure failure(dos_error_number(os_error, parent_exists(host)));
  failure.on_file(action, {}, host).os_error(os_error);
  throw failure;
}

// Runs one operation of the file system; a failure learns the DOS path text
// it was asked for and what was being done.
template <class Operation>
auto on(std::string_view action, const std::string& dos_path, Operation&& operation) {
  try {
    return operation();
  } catch (Failure& failure) {
    failure.on_file(action, dos_path);
    throw;
  }
}

// A descriptor that is closed on every way out; closing reports late write
// errors (a full disk shows up there on some file systems).
class Fd {
 public:
  // With missing_ok, a file missing from an existing folder leaves the
  // descriptor closed (is_open() false) instead of failing.
  Fd(const std::string& host, int flags, bool missing_ok = false) : host_(host) {
    fd_ = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0 && !(missing_ok && errno == ENOENT && parent_exists(host_))) fail(errno, host_, "open");
  }
  bool is_open() const { return fd_ >= 0; }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Held until the descriptor is closed.
  void lock_exclusive() {
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) fail(errno, host_);
    }
  }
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

namespace {

// One text for every way of naming a place ("C:\PCB\", "c:\pcb\..\PCB\",
// a second drive letter or a link onto it): links and dot parts resolved.
std::string canonical_text(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(p, ec);
  if (ec) canonical = std::filesystem::absolute(p, ec);
  std::string text = canonical.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string PosixFileSystem::host_path(const std::string& dos_path) { return canonical_text(host(dos_path)); }

// The folder the file would be opened in, resolved; the file's own name
// plays no part (it may be a link to elsewhere).
std::string PosixFileSystem::host_folder(const std::string& dos_path) {
  const std::filesystem::path p = host(dos_path);
  return canonical_text(p.has_parent_path() ? p.parent_path() : std::filesystem::path("."));
}

std::string PosixFileSystem::read(const std::string& dos_path) {
  return on("read", dos_path, [&] {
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
  });
}

std::string PosixFileSystem::read_at(const std::string& dos_path, std::uint64_t offset,
                                     std::size_t length, IfMissing if_missing) {
  return on("read", dos_path, [&] {
    std::string host = this->host(dos_path);
    std::string bytes(length, '\0');
    Fd file(host, O_RDONLY, /*missing_ok=*/if_missing == IfMissing::zeros);
    if (file.is_open()) file.read_some(bytes.data(), length, static_cast<off_t>(offset));
    return bytes;  // a missing file reads as zero bytes
  });
}

void PosixFileSystem::write(const std::string& dos_path, std::string_view bytes) {
  on("write", dos_path, [&] {
    std::string host = this->host(dos_path);
    Fd fd(host, O_WRONLY | O_CREAT | O_TRUNC);
    fd.write_all(bytes);
    fd.close();
  });
}

void PosixFileSystem::write_at(const std::string& dos_path, std::uint64_t offset,
                               std::string_view bytes) {
  on("write", dos_path, [&] {
    std::string host = this->host(dos_path);
    Fd fd(host, O_RDWR | O_CREAT);
    fd.write_all(bytes, static_cast<off_t>(offset));
    fd.close();
  });
}

void PosixFileSystem::append(const std::string& dos_path, std::string_view bytes) {
  on("append to", dos_path, [&] {
    std::string host = this->host(dos_path);
    Fd fd(host, O_WRONLY | O_CREAT | O_APPEND);
    fd.lock_exclusive();
    fd.write_all(bytes);
    fd.close();  // closing releases the lock
  });
}

void PosixFileSystem::rename_to_case(const std::string& dos_path) {
  on("rename", dos_path, [&] {
    // The folder is found as every open finds it; the name stays as written.
    const std::string host = dos_to_host(dos_path, drives_);
    const auto slash = host.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : match_case(host.substr(0, slash + 1));
    const std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return;

    const std::string existing = entry_in_other_case(folder, name);
    if (existing.empty()) return;
    struct stat st{};
    if (::stat((folder + existing).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (::rename((folder + existing).c_str(), (folder + name).c_str()) != 0) fail(errno, folder + name);
  });
}

void PosixFileSystem::check_write(const std::string& dos_path) {
  on("write", dos_path, [&] {
    const std::string host = this->host(dos_path);
    const auto slash = host.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : host.substr(0, slash + 1);
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0) fail(errno, host, "open");
    if (!S_ISDIR(st.st_mode)) fail(ENOTDIR, host, "open");
    if (::lstat(host.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) fail(EISDIR, host, "open");
      struct stat target{};
      if (::stat(host.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) {
        Failure failure(err::path_access);
        failure.on_file("open", dos_path, host)
            .explained(dos_path + " (" + host + ") is not a plain file" +
                       (S_ISLNK(st.st_mode) ? " but a link to something else" : "") +
                       "; remove it, or give the door another folder");
        throw failure;
      }
      if (::access(host.c_str(), W_OK) != 0) fail(errno, host, "open");
    } else if (errno != ENOENT) {
      fail(errno, host, "open");
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) fail(errno, host, "open");
  });
}

void PosixFileSystem::check_folder(const std::string& dos_folder) {
  on("open", dos_folder, [&] {
    std::string host = this->host(dos_folder);
    if (host.empty()) host = ".";
    struct stat st{};
    if (::stat(host.c_str(), &st) != 0) {
      if (errno != ENOENT) fail(errno, host, "open");
      Failure missing(err::path_not_found);  // a missing folder is a missing path
      missing.on_file("open", {}, host).os_error(ENOENT);
      throw missing;
    }
    if (!S_ISDIR(st.st_mode)) fail(ENOTDIR, host, "open");
  });
}

void PosixFileSystem::write_at_length(const std::string& dos_path, std::string_view bytes,
                                      const OffsetForLength& offset_for) {
  on("write", dos_path, [&] {
    std::string host = host_path(dos_path);
    Fd fd(host, O_RDWR | O_CREAT);
    fd.lock_exclusive();
    struct stat st{};
    if (::fstat(fd.get(), &st) != 0) fail(errno, host);
    const std::uint64_t offset = offset_for(static_cast<std::uint64_t>(st.st_size));
    fd.write_all(bytes, static_cast<off_t>(offset));
    fd.close();  // closing releases the lock
  });
}

}  // namespace zr
