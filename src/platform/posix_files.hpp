#pragma once
// The DOS file system on a POSIX host.
#include <sys/types.h>

#include <set>
#include <utility>

#include "platform/dos_path.hpp"
#include "platform/files.hpp"

namespace zr {

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(DriveMap drives = {}) : drives_(std::move(drives)) {}

  std::string read(const std::string& dos_path, std::size_t limit = kReadLimit) override;
  std::string read_at(const std::string& dos_path, std::uint64_t offset, std::size_t length,
                      IfMissing if_missing = IfMissing::zeros, IfShort if_short = IfShort::zeros) override;
  void write(const std::string& dos_path, std::string_view bytes) override;
  void write_at(const std::string& dos_path, std::uint64_t offset, std::string_view bytes) override;
  void append(const std::string& dos_path, std::string_view bytes) override;
  void rename_to_case(const std::string& dos_path, WriteKind kind = WriteKind::update) override;
  void write_at_length(const std::string& dos_path, std::string_view bytes,
                       const OffsetForLength& offset_for) override;
  void check_write(const std::string& dos_path, WriteKind kind) override;
  void check_folder(const std::string& dos_folder) override;
  void refuse_read_folder(const std::string& dos_path) override;
  std::string host_path(const std::string& dos_path) override;
  std::vector<std::string> names_in_other_cases(const std::string& dos_path) override;
  std::string host_folder(const std::string& dos_path) override;

 private:
  using Identity = std::pair<dev_t, ino_t>;
  // The host path a file is opened by.
  std::string host(const std::string& dos_path) const;
  // An input opened: a plain file, or a failure with 75; remembered.
  int open_input(const std::string& host, bool missing_ok);
  // A file of our own opened for update and locked, or a failure;
  // `created` tells whether the open made it.
  int open_own(const std::string& host, bool& created);
  void update(const std::string& host, std::string_view bytes, const OffsetForLength& offset_for);
  std::string read_host(const std::string& host, std::size_t limit);
  std::string read_at_host(const std::string& host, std::uint64_t offset, std::size_t length, IfMissing if_missing,
                           IfShort if_short);
  void write_host(const std::string& host, std::string_view bytes);
  void rename_host_to_case(const std::string& dos_path, WriteKind kind);
  [[noreturn]] void refuse_onto_read_file(const std::string& host) const;

  DriveMap drives_;
  std::set<Identity> read_files_;    // every file the run read
  std::set<Identity> read_folders_;  // the folders those files lie in
};

}  // namespace zr
