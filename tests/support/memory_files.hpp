#pragma once
// A DOS file system held in memory, for tests and fuzz targets. It answers
// like the POSIX file system does (the same error numbers for a missing file,
// a missing folder, a folder where a file should be, a name too long) and
// can be told to fail one operation on one path with a given DOS error
// number, which the real file system cannot be made to do for a test that
// runs as root (a read-only file, 70; a device error, 57).
//
// Paths are DOS texts: "\" or "/" separate the parts, letters compare without
// regard to case, "." and ".." are resolved, a path without a drive hangs
// under the current folder.
//
// It keeps files by identity as the real one does: a hard link is a second
// name of one file, a symbolic link a name that reads through to another, a
// pipe or device a name that is no plain file, a folder alias (a second
// drive, a bind mount) a second way into one folder. It remembers what was
// read and refuses writes onto it, and replaces text files whole.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"

namespace zr::test {

class MemoryFiles final : public FileSystem {
 public:
  // What an injected fault answers: reads are read and read_at, writes are
  // write and write_at (a record written in place), appends are append.
  enum class Op { read, write, append, any };

  // One change made to the files: an operation that got as far as writing.
  struct Change {
    Op op;
    std::string key;        // the file's normalized path
    bool in_place = false;  // write: a record written in place, not a file replaced
  };

  explicit MemoryFiles(std::string current_folder = "C:\\");

  // Setting up. Folders are made with all their parents.
  void add_folder(const std::string& dos_path);
  void put(const std::string& dos_path, std::string bytes);
  void remove(const std::string& dos_path);
  // A second name of the file at `existing` (a hard link).
  void hard_link(const std::string& existing, const std::string& dos_path);
  // A name that reads through to `target` (a symbolic link; the target need not exist).
  void symlink(const std::string& target, const std::string& dos_path);
  // A name that is no plain file: a pipe, a device.
  void put_special(const std::string& dos_path);
  // Every path into `alias` leads into `folder` (a second drive, a bind mount).
  void alias_folder(const std::string& alias, const std::string& folder);
  // A new run on the same files: nothing read yet.
  void forget_reads();
  // Every file under a host folder, as files under a DOS folder ("C:\").
  void load_tree(const std::filesystem::path& host_folder, const std::string& dos_folder);

  // Raises Failure(error_number) for `op` on this path, every time.
  void fail(Op op, const std::string& dos_path, int error_number);
  void clear_faults() { faults_.clear(); }

  // Looking.
  bool is_file(const std::string& dos_path) const;
  bool is_folder(const std::string& dos_path) const;
  std::optional<std::string> contents(const std::string& dos_path) const;
  const std::map<std::string, std::string>& files() const { return files_; }
  const std::set<std::string>& folders() const { return folders_; }
  const std::vector<Change>& changes() const { return changes_; }

  // The normalized form of a path ("C:\PCB\ZR.DAT"); a bad name raises 64.
  std::string key(const std::string& dos_path) const;
  // The folder a path's file lies in, normalized ("C:\PCB").
  std::string folder_of(const std::string& dos_path) const;

  // No file may grow past this (a bigger record offset is a full disk).
  static constexpr std::uint64_t kDiskSize = 64u << 20;

  std::string read(const std::string& dos_path, std::size_t limit = kReadLimit) override;
  std::string read_at(const std::string& dos_path, std::uint64_t offset, std::size_t length,
                      IfMissing if_missing = IfMissing::zeros, IfShort if_short = IfShort::zeros) override;
  void write(const std::string& dos_path, std::string_view bytes) override;
  void write_at(const std::string& dos_path, std::uint64_t offset, std::string_view bytes) override;
  void append(const std::string& dos_path, std::string_view bytes) override;
  // Names compare without regard to case here, so no file has another case.
  void rename_to_case(const std::string&, WriteKind) override {}
  // One process, one thread: the length is measured and the record placed at once.
  void write_at_length(const std::string& dos_path, std::string_view bytes,
                       const OffsetForLength& offset_for) override;
  void check_write(const std::string& dos_path, WriteKind kind) override {
    writable(kind == WriteKind::append ? Op::append : Op::write, dos_path);
  }
  void check_folder(const std::string& dos_folder) override;
  void refuse_read_folder(const std::string& dos_path) override;
  std::string host_path(const std::string& dos_path) override { return key(dos_path); }
  std::string host_folder(const std::string& dos_path) override { return folder_of(dos_path); }

 private:
  void check_fault(Op op, const std::string& key) const;
  std::string keyed(const std::string& dos_path, Op op) const;
  // The file's key, ready to be written: its folder exists, it is no folder.
  std::string writable(Op op, const std::string& dos_path);
  // The key of the plain file a read opens (links followed), remembered.
  std::string readable(const std::string& dos_path);
  // The key of a file of our own to update in place.
  std::string own(Op op, const std::string& dos_path);
  void replaced(const std::string& key, std::string bytes);

  std::string current_;
  std::map<std::string, std::string> files_;
  std::map<std::string, std::uint64_t> identity_;  // file key -> its identity
  std::uint64_t next_identity_ = 1;
  std::map<std::string, std::string> symlinks_;  // name -> target key
  std::set<std::string> specials_;
  std::map<std::string, std::string> aliases_;  // folder key -> the folder it leads into
  std::set<std::uint64_t> read_files_;
  std::set<std::string> read_folders_;
  std::set<std::string> folders_;
  std::map<std::pair<Op, std::string>, int> faults_;
  std::vector<Change> changes_;
};

}  // namespace zr::test
