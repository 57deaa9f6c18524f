#pragma once
// The DOS file system as the converter sees it. Every path handed in is a DOS
// path text, exactly as drop files carry it ("C:\BBS\USERS", "/srv/bbs\ZR.DAT");
// only the implementation maps it onto the host. Every operation opens, works
// and closes within the call, and raises a Failure with the DOS error number
// when it cannot be done.
#include <cstdint>
#include <string>
#include <string_view>

namespace zr {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The whole file, opened for reading only.
  virtual std::string read(const std::string& dos_path) = 0;
  enum class IfMissing { zeros, fail };
  // `length` bytes from `offset` of a file opened for reading only. Bytes past
  // the end read as zero bytes. A file missing from an existing directory
  // reads as zero bytes throughout (and is not created), or fails with 53.
  virtual std::string read_at(const std::string& dos_path, std::uint64_t offset, std::size_t length,
                              IfMissing if_missing = IfMissing::zeros) = 0;
  // A text file created or replaced.
  virtual void write(const std::string& dos_path, std::string_view bytes) = 0;
  // A record file opened for update: created when missing, never shortened;
  // `bytes` go at `offset`.
  virtual void write_at(const std::string& dos_path, std::uint64_t offset,
                        std::string_view bytes) = 0;
  // Appended to a file created when missing, under an exclusive lock so that
  // several nodes appending at once lose nothing.
  virtual void append(const std::string& dos_path, std::string_view bytes) = 0;
  // The host path a DOS path text maps to, in one form for every text that
  // names the same file or folder (for telling two folders apart).
  virtual std::string host_path(const std::string& dos_path) = 0;
};

}  // namespace zr
