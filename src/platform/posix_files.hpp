#pragma once
// The DOS file system on a POSIX host.
#include "platform/dos_path.hpp"
#include "platform/files.hpp"

namespace zr {

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(DriveMap drives = {}) : drives_(std::move(drives)) {}

  std::string read(const std::string& dos_path) override;
  std::string read_at(const std::string& dos_path, std::uint64_t offset, std::size_t length,
                      IfMissing if_missing = IfMissing::zeros) override;
  void write(const std::string& dos_path, std::string_view bytes) override;
  void write_at(const std::string& dos_path, std::uint64_t offset, std::string_view bytes) override;
  void append(const std::string& dos_path, std::string_view bytes) override;
  void rename_to_case(const std::string& dos_path) override;
  void write_at_length(const std::string& dos_path, std::string_view bytes,
                       const OffsetForLength& offset_for) override;
  void check_write(const std::string& dos_path) override;
  void check_folder(const std::string& dos_folder) override;
  std::string host_path(const std::string& dos_path) override;
  std::string host_folder(const std::string& dos_path) override;

 private:
  // The host path a file is opened by.
  std::string host(const std::string& dos_path) const;
  DriveMap drives_;
};

}  // namespace zr
