#include "platform/posix_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/errors.hpp"
#include "platform/interrupt.hpp"

namespace zr {

namespace {

std::string parent_of(const std::string& host) {
  auto slash = host.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : host.substr(0, slash);
}

std::string name_of(const std::string& host) {
  auto slash = host.find_last_of('/');
  return slash == std::string::npos ? host : host.substr(slash + 1);
}

bool parent_exists(const std::string& host) {
  struct stat st{};
  return ::stat(parent_of(host).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void fail(int os_error, const std::string& host, std::string_view action = {}) {
  Failure failure(dos_error_number(os_error, parent_exists(host)));
  failure.on_file(action, {}, host).os_error(os_error);
  throw failure;
}

// A failure of the run's own making on a file: not a plain file, a link,
// a file of several names (75); `why` says which, for the sysop's line.
[[noreturn]] void refuse(int number, const std::string& host, std::string why, std::string_view action = "open") {
  Failure failure(number);
  failure.on_file(action, {}, host).explained(std::move(why));
  throw failure;
}

// What an input may not be.
[[noreturn]] void refuse_special(const std::string& host) {
  refuse(err::path_access, host, host + " is a pipe or a device, not a plain file; a host file must be one", {});
}

// What a record file updated in place may not be.
[[noreturn]] void refuse_record_link(const std::string& host) {
  refuse(err::path_access, host, host + " is a link; a record file is never written through one");
}
void refuse_not_own(const std::string& host, const struct stat& st) {
  if (!S_ISREG(st.st_mode)) refuse(err::path_access, host, host + " is not a plain file");
  if (st.st_nlink > 1) refuse(err::path_access, host, host + " has other names (hard links); it is not the run's own");
}

// Runs one operation of the file system; a failure learns the DOS path text
// it was asked for and what was being done. Words of this layer that begin
// with the host path then name the file as every other line for the sysop
// does: the DOS path text, and the host path in parentheses.
template <class Operation>
auto on(std::string_view action, const std::string& dos_path, Operation&& operation) {
  try {
    return operation();
  } catch (Failure& failure) {
    const std::string host = failure.host_path();
    if (failure.dos_path().empty() && !host.empty() && host != dos_path &&
        failure.plain().starts_with(host + " ")) {
      failure.reworded(dos_path + " (" + host + ")" + failure.plain().substr(host.size()));
    }
    failure.on_file(action, dos_path);
    throw;
  }
}

// A descriptor that is closed on every way out; closing reports late write
// errors (a full disk shows up there on some file systems).
class Fd {
 public:
  Fd(int fd, const std::string& host) : host_(host), fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool is_open() const { return fd_ >= 0; }
  int get() const { return fd_; }
  // The descriptor, no longer closed here.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  struct stat status() const {
    struct stat st{};
    if (::fstat(fd_, &st) != 0) fail(errno, host_, "open");
    return st;
  }
  // Held until the descriptor is closed. Waiting for another program's
  // lock ends on a signal (the run is interrupted), also for the error log:
  // a lock that is never given back must not hold a run for good.
  void lock_exclusive() {
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno != EINTR) fail(errno, host_);
      stop_if_interrupted();
    }
  }
  void close() {
    if (int error = close_status(); error != 0) fail(error, host_);
  }
  // Closes; 0, or the errno the close reported.
  int close_status() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) != 0 && errno != EINTR ? errno : 0;
  }
  // Writes all of `bytes` at `offset`; returns 0 or the errno that stopped it.
  int write_all(std::string_view bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (n == 0) return ENOSPC;
      done += static_cast<std::size_t>(n);
    }
    return 0;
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

std::pair<dev_t, ino_t> identity(const struct stat& st) { return {st.st_dev, st.st_ino}; }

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

// A name beside `host` that no other run uses: the process and a count.
std::string temporary_beside(const std::string& host) {
  static std::atomic<unsigned> count{0};
  const std::string folder = parent_of(host);
  return (folder == "/" ? std::string() : folder) + "/." + name_of(host) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(count++) + ".tmp";
}

}  // namespace

std::string PosixFileSystem::host(const std::string& dos_path) const {
  return match_case(dos_to_host(dos_path, drives_));
}

std::string PosixFileSystem::host_path(const std::string& dos_path) { return canonical_text(host(dos_path)); }

std::vector<std::string> PosixFileSystem::names_in_other_cases(const std::string& dos_path) {
  std::string opened;
  try {
    opened = host(dos_path);
  } catch (const Failure&) {
    return {};  // a path that maps to no folder holds no names
  }
  const std::string name = name_of(opened);
  const std::string folder = opened.substr(0, opened.size() - name.size());
  std::vector<std::string> names = entries_in_other_case(folder, name);
  if (names.empty()) return {};
  names.insert(names.begin(), name);
  return names;
}

// The folder the file would be opened in, resolved; the file's own name
// plays no part (it may be a link to elsewhere).
std::string PosixFileSystem::host_folder(const std::string& dos_path) {
  const std::filesystem::path p = host(dos_path);
  return canonical_text(p.has_parent_path() ? p.parent_path() : std::filesystem::path("."));
}

// Inputs may be links (a sysop points a name at the live file), but what is
// opened must be a plain file: a pipe or a device would hold the run or
// feed it without end. Opening never waits, whatever the name is.
int PosixFileSystem::open_input(const std::string& host, bool missing_ok) {
  stop_if_interrupted();
  // A device is refused before it is opened (closing a serial line's device
  // could hang up the caller on it); the opened file is checked again.
  struct stat before{};
  if (::stat(host.c_str(), &before) == 0 && !S_ISREG(before.st_mode) && !S_ISDIR(before.st_mode)) refuse_special(host);
  const int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (missing_ok && errno == ENOENT && parent_exists(host)) return -1;
    fail(errno, host, "open");
  }
  Fd file(fd, host);
  const struct stat st = file.status();
  if (S_ISDIR(st.st_mode)) fail(EISDIR, host);  // reading a folder
  if (!S_ISREG(st.st_mode)) refuse_special(host);
  // The file and every folder it lies in: the one its name is in and,
  // through a link, the one the file itself is in.
  read_files_.insert(identity(st));
  struct stat folder{};
  if (::stat(parent_of(host).c_str(), &folder) == 0) read_folders_.insert(identity(folder));
  if (char* real = ::realpath(host.c_str(), nullptr)) {
    if (::stat(parent_of(real).c_str(), &folder) == 0) read_folders_.insert(identity(folder));
    std::free(real);
  }
  return file.release();
}

std::string PosixFileSystem::read(const std::string& dos_path, std::size_t limit) {
  return on("read", dos_path, [&] { return read_host(this->host(dos_path), limit); });
}

std::string PosixFileSystem::read_host(const std::string& host, std::size_t limit) {
  Fd file(open_input(host, false), host);
  std::string bytes;
  char buf[65536];
  while (bytes.size() < limit) {
    ssize_t n = ::read(file.get(), buf, std::min(sizeof buf, limit - bytes.size()));
    if (n < 0) {
      if (errno == EINTR) {
        stop_if_interrupted();
        continue;
      }
      fail(errno, host);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::string PosixFileSystem::read_at(const std::string& dos_path, std::uint64_t offset, std::size_t length,
                                     IfMissing if_missing, IfShort if_short) {
  return on("read", dos_path, [&] { return read_at_host(this->host(dos_path), offset, length, if_missing, if_short); });
}

std::string PosixFileSystem::read_at_host(const std::string& host, std::uint64_t offset, std::size_t length,
                                          IfMissing if_missing, IfShort if_short) {
  std::string bytes(length, '\0');
  Fd file(open_input(host, if_missing == IfMissing::zeros), host);
  if (!file.is_open()) return bytes;  // a missing file reads as zero bytes
  if (if_short == IfShort::fail) {
    const auto size = static_cast<std::uint64_t>(file.status().st_size);
    if (offset > size || length > size - offset) {
      Failure failure(err::past_end);
      failure.on_file("read", {}, host)
          .explained(host + " holds " + std::to_string(size) + " bytes; bytes " + std::to_string(offset + 1) +
                     " to " + std::to_string(offset + length) + " were needed");
      throw failure;
    }
  }
  if (offset <= static_cast<std::uint64_t>(LLONG_MAX) - length) {
    file.read_some(bytes.data(), length, static_cast<off_t>(offset));
  }
  return bytes;
}

// The new bytes go into a file of their own beside the name, which takes
// the name only once they are all written: a full disk or a signal leaves
// the old file whole, and nodes writing one folder at once leave one whole
// version. A link at the name is replaced, its target untouched. No fsync:
// renaming already keeps every reader from seeing part of a file, and a
// flush per file would cost a FORCE run a fifth more than a cp.
void PosixFileSystem::write(const std::string& dos_path, std::string_view bytes) {
  on("write", dos_path, [&] { write_host(this->host(dos_path), bytes); });
}

void PosixFileSystem::write_host(const std::string& host, std::string_view bytes) {
  stop_if_interrupted();
  struct stat st{};
  if (::lstat(host.c_str(), &st) == 0) {
    if (read_files_.count(identity(st)) != 0) refuse_onto_read_file(host);
    if (S_ISDIR(st.st_mode)) fail(EISDIR, host, "open");
  }

  std::string temporary;
  int fd = -1;
  for (int tries = 0; fd < 0; ++tries) {
    temporary = temporary_beside(host);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || tries > 100)) fail(errno, host, "open");
  }
  Fd file(fd, host);
  int error = file.write_all(bytes, 0);
  if (const int closed = file.close_status(); error == 0) error = closed;
  if (error == 0 && interrupted()) error = EINTR;
  if (error == 0 && ::rename(temporary.c_str(), host.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    stop_if_interrupted();
    fail(error, host, "write");
  }
}

// Files updated in place are ours alone: never reached through a link at
// the name (O_NOFOLLOW), never a file of several names or anything but a
// plain file, never a file the run read. Opening never waits.
int PosixFileSystem::open_own(const std::string& host, bool& created) {
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  created = false;
  // What is no plain file is refused before it is opened: opening a serial
  // line's device, then closing it, could hang up whoever is on that line.
  // The check on the opened file below still holds against a swap between.
  struct stat before{};
  if (::lstat(host.c_str(), &before) == 0 && !S_ISREG(before.st_mode) && !S_ISDIR(before.st_mode)) {
    if (S_ISLNK(before.st_mode)) refuse_record_link(host);
    if (read_files_.count(identity(before)) != 0) refuse_onto_read_file(host);
    refuse_not_own(host, before);
  }
  int fd = -1;
  // Opened as it is, or made anew; another node making it in between
  // sends this one back to open what that node made.
  for (int tries = 0; fd < 0 && tries < 100; ++tries) {
    fd = ::open(host.c_str(), kFlags);
    if (fd >= 0 || errno != ENOENT) break;
    fd = ::open(host.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    created = fd >= 0;
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0 && errno == ELOOP) refuse_record_link(host);
  if (fd < 0) fail(errno, host, "open");
  Fd file(fd, host);
  const struct stat st = file.status();
  if (read_files_.count(identity(st)) != 0) refuse_onto_read_file(host);
  refuse_not_own(host, st);
  file.lock_exclusive();
  return file.release();  // the lock stays with the open file
}

// Under the lock: the length measured, the offset chosen, the bytes
// written. A write that fails part way puts the file back to its old
// length and its old bytes, so no record is ever left torn; a file the
// write made is removed.
void PosixFileSystem::update(const std::string& host, std::string_view bytes, const OffsetForLength& offset_for) {
  bool created = false;
  Fd file(open_own(host, created), host);
  const auto old_length = static_cast<std::uint64_t>(file.status().st_size);
  const std::uint64_t offset = offset_for(old_length);
  if (offset > static_cast<std::uint64_t>(LLONG_MAX) - bytes.size()) fail(EFBIG, host, "write");
  std::string old_bytes;
  if (offset < old_length) {
    old_bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), old_length - offset)));
    old_bytes.resize(file.read_some(old_bytes.data(), old_bytes.size(), static_cast<off_t>(offset)));
  }
  int error = file.write_all(bytes, static_cast<off_t>(offset));
  if (error != 0 && created) {
    ::unlink(host.c_str());  // the file this write made goes with it
    fail(error, host, "write");
  }
  if (error != 0) {
    if (::ftruncate(file.get(), static_cast<off_t>(old_length)) != 0) {
      // The length stays as the failed write left it; the old bytes still go back.
    }
    file.write_all(old_bytes, static_cast<off_t>(offset));
    fail(error, host, "write");
  }
  file.close();  // closing releases the lock
}

void PosixFileSystem::write_at(const std::string& dos_path, std::uint64_t offset, std::string_view bytes) {
  stop_if_interrupted();
  on("write", dos_path, [&] { update(this->host(dos_path), bytes, [offset](std::uint64_t) { return offset; }); });
}

// Not stopped by a signal: the error log takes the line that says so.
void PosixFileSystem::append(const std::string& dos_path, std::string_view bytes) {
  on("append to", dos_path,
     [&] { update(this->host(dos_path), bytes, [](std::uint64_t length) { return length; }); });
}

// As the writes above meet it: a file replaced whole takes the place of
// whatever non-folder stands at its name (a link included) through a new
// file in the folder; a record file is updated in place, and must be the
// run's own plain file.
void PosixFileSystem::check_write(const std::string& dos_path, WriteKind kind) {
  on(kind == WriteKind::append ? "append to" : "write", dos_path, [&] {
    const std::string host = this->host(dos_path);
    const std::string folder = parent_of(host);
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0) fail(errno, host, "open");
    if (!S_ISDIR(st.st_mode)) fail(ENOTDIR, host, "open");
    bool made_in_folder = true;  // a new file, or the new copy that replaces the old
    if (::lstat(host.c_str(), &st) == 0) {
      if (read_files_.count(identity(st)) != 0) refuse_onto_read_file(host);
      if (S_ISDIR(st.st_mode)) fail(EISDIR, host, "open");
      if (kind != WriteKind::replace) {
        if (S_ISLNK(st.st_mode)) refuse_record_link(host);
        refuse_not_own(host, st);
        if (::access(host.c_str(), W_OK) != 0) fail(errno, host, "open");
        made_in_folder = false;
      }
    } else if (errno != ENOENT) {
      fail(errno, host, "open");
    }
    if (made_in_folder && ::access(folder.c_str(), W_OK | X_OK) != 0) fail(errno, host, "open");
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
  stop_if_interrupted();
  on("write", dos_path, [&] { update(this->host(dos_path), bytes, offset_for); });
}

void PosixFileSystem::refuse_onto_read_file(const std::string& host) const {
  Failure failure = Failure::with_message(kCannotWriteHostFiles);
  failure.on_file("write", {}, host)
      .explained(host + " is a file this run read (the board's own, or another name of it); it is never written");
  throw failure;
}

void PosixFileSystem::refuse_read_folder(const std::string& dos_path) {
  struct stat folder{};
  std::string parent;
  try {
    parent = parent_of(host(dos_path));
  } catch (const Failure&) {
    return;  // a path the host cannot name is no folder of the run's; the write reports it
  }
  if (::stat(parent.c_str(), &folder) == 0 && read_folders_.count(identity(folder)) != 0) {
    Failure failure = Failure::with_message(kCannotWriteHostFiles);
    failure.on_file("write", dos_path, host(dos_path))
        .explained(parent + " holds the board's own files, however it is reached; give the door's folder as "
                   "the output path or in QVXOUT");
    throw failure;
  }
}

namespace {

// `from` renamed to `to`; another node that took it first leaves nothing to do.
void take_name(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT) fail(errno, to, "rename");
}

}  // namespace

void PosixFileSystem::rename_to_case(const std::string& dos_path, WriteKind kind) {
  on("rename", dos_path, [&] { rename_host_to_case(dos_path, kind); });
}

void PosixFileSystem::rename_host_to_case(const std::string& dos_path, WriteKind kind) {
  // The folder is found as every open finds it; the name stays as written.
  const std::string host = dos_to_host(dos_path, drives_);
  const auto slash = host.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : match_case(host.substr(0, slash + 1));
  const std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return;

  struct stat st{};
  if (kind != WriteKind::replace) {
    // A record file keeps its other records under the new name.
    const std::string existing = entry_in_other_case(folder, name);
    if (existing.empty()) return;
    if (::lstat((folder + existing).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (read_files_.count(identity(st)) != 0) return;  // a file the run read keeps its name
    take_name(folder + existing, folder + name);
    return;
  }

  // A file replaced whole: whatever stands in another case, folders aside,
  // goes, so that the write lands on exactly the name. The first takes the
  // name unless it is there (a link moves as a link; the write replaces it),
  // the rest are stale copies. A file the run read stops it all: the write
  // meets it and refuses.
  const bool exact = ::lstat((folder + name).c_str(), &st) == 0;
  if (exact && (S_ISDIR(st.st_mode) || read_files_.count(identity(st)) != 0)) return;  // the write reports it
  std::vector<std::string> others;
  for (const std::string& other : entries_in_other_case(folder, name)) {
    if (::lstat((folder + other).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (read_files_.count(identity(st)) != 0) return;
    others.push_back(other);
  }
  std::size_t stale = 0;
  if (!exact && !others.empty()) {
    take_name(folder + others.front(), folder + name);
    stale = 1;
  }
  for (; stale < others.size(); ++stale) {
    const std::string copy = folder + others[stale];
    if (::unlink(copy.c_str()) != 0 && errno != ENOENT) fail(errno, copy, "remove");
  }
}

}  // namespace zr
