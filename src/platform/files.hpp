#pragma once
// The DOS file system as the converter sees it. Every path handed in is a DOS
// path text, exactly as drop files carry it ("C:\BBS\USERS", "/srv/bbs\ZR.DAT");
// only the implementation maps it onto the host. Every operation opens, works
// and closes within the call, and raises a Failure with the DOS error number
// when it cannot be done.
//
// Files are trusted by identity, not by name. Whatever a run reads must be a
// plain file (a pipe, a device or a folder fails at once with 75), and the
// file system remembers each file read and the folders it lies in. No write
// ever lands on one of those files, however the path reaches it; a text file
// is replaced whole or not at all; a file updated in place is never reached
// through a link, and a failed update leaves it as it was.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zr {

// The failure of a write that would land on a file the run read, or of a
// host system's file headed for a folder the run read a file from.
inline constexpr const char* kCannotWriteHostFiles = "Cannot Write Host Files Into The BBS System Path";

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // No text input is read past this: what a reader needs stands in its first
  // lines, and a pipe-sized or sparse giant costs no more than this much.
  static constexpr std::size_t kReadLimit = std::size_t{1} << 20;

  // The file's first `limit` bytes (the whole file when it is shorter),
  // opened for reading only.
  virtual std::string read(const std::string& dos_path, std::size_t limit = kReadLimit) = 0;
  enum class IfMissing { zeros, fail };
  enum class IfShort { zeros, fail };
  // `length` bytes from `offset` of a file opened for reading only. Bytes past
  // the end read as zero bytes, or, with IfShort::fail, a range not wholly
  // inside the file fails with 62. A file missing from an existing directory
  // reads as zero bytes throughout (and is not created), or fails with 53.
  virtual std::string read_at(const std::string& dos_path, std::uint64_t offset, std::size_t length,
                              IfMissing if_missing = IfMissing::zeros, IfShort if_short = IfShort::zeros) = 0;
  // A text file created or replaced: written beside its name and renamed
  // over it, so a reader sees the old file or the new one, never a part. A
  // link at the name is replaced, not followed.
  virtual void write(const std::string& dos_path, std::string_view bytes) = 0;
  // A record file opened for update: created when missing, never shortened;
  // `bytes` go at `offset`. A link at the name, a file of several names or
  // anything but a plain file fails with 75; a failed write puts the file
  // back as it was.
  virtual void write_at(const std::string& dos_path, std::uint64_t offset,
                        std::string_view bytes) = 0;
  // Appended to a file created when missing, under an exclusive lock so that
  // several nodes appending at once lose nothing; refused and restored as
  // write_at is.
  virtual void append(const std::string& dos_path, std::string_view bytes) = 0;
  // How a file is to be written: replaced whole (write), updated in place
  // (write_at, write_at_length), or appended to.
  enum class WriteKind { replace, update, append };
  // Gives the path's own name, in the case written, to an entry of its
  // folder whose name differs from it only in case, before the path is
  // written as `kind` says; nothing is done to a folder or to a file the run
  // read. A record file ("Users" becomes "users", its bytes untouched): a
  // plain file only, and nothing happens when the exact name exists; of
  // several, the one the path opened before takes the name. A file replaced
  // whole: whatever stands in another case (a link is moved or removed as a
  // link, never followed) so that the write lands on exactly the name and no
  // second copy in another case stays beside it; nothing happens when one of
  // them is a file the run read (the write then refuses it).
  virtual void rename_to_case(const std::string& dos_path, WriteKind kind = WriteKind::update) = 0;
  // A record file opened for update (created when missing, never shortened)
  // and held under an exclusive lock while its length is measured, the
  // offset for `bytes` is chosen from that length, and they are written; so
  // several nodes placing records at once never write over each other.
  // Refused and restored as write_at is.
  using OffsetForLength = std::function<std::uint64_t(std::uint64_t length)>;
  virtual void write_at_length(const std::string& dos_path, std::string_view bytes,
                               const OffsetForLength& offset_for) = 0;
  // For zr --check: everything a write of this kind would meet short of
  // writing, raised as the write would raise it: the folder exists and can
  // be written, and what stands at the name is what such a write accepts.
  virtual void check_write(const std::string& dos_path, WriteKind kind) = 0;
  // The same for a folder: it exists (and is a folder).
  virtual void check_folder(const std::string& dos_folder) = 0;
  // Raises kCannotWriteHostFiles when the folder the path's file would go
  // into is a folder that holds a file the run read, however the path
  // reaches it (another spelling, a link, a second drive, a bind mount).
  // A folder that cannot be found is no such folder: the write reports it.
  virtual void refuse_read_folder(const std::string& dos_path) = 0;
  // The host path a DOS path text maps to, in one form for every text that
  // names the same file or folder (for telling two folders apart).
  virtual std::string host_path(const std::string& dos_path) = 0;
  // When the path's folder holds several names that differ only in case
  // (DOOR32.SYS and Door32.Sys), every one of them, the one the path opens
  // first; else nothing.
  virtual std::vector<std::string> names_in_other_cases(const std::string& dos_path) {
    (void)dos_path;
    return {};
  }
  // The DOS path text and, in parentheses, the host path it maps to (left
  // out when it maps to none), for the sysop's lines.
  std::string both_paths(const std::string& dos_path) {
    std::string host;
    try {
      host = host_path(dos_path);
    } catch (...) {
    }
    return host.empty() || host == dos_path ? dos_path : dos_path + " (" + host + ")";
  }
  // The host folder that holds the file a DOS path names, in one canonical
  // form (links, "." and ".." resolved, names in the case the entries have),
  // so that two paths into one folder give the same text. Here: the folder
  // part of host_path, taken as it stands.
  virtual std::string host_folder(const std::string& dos_path) {
    const std::string host = host_path(dos_path);
    const auto slash = host.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : host.substr(0, slash);
  }
};

// Another file system passed through whole, for a layer that changes only
// part of it (a check that writes nothing, a run that notes what it wrote):
// it overrides what it changes, and whatever the interface gains reaches
// the real one unless it says otherwise.
class FilesOver : public FileSystem {
 public:
  explicit FilesOver(FileSystem& real) : real_(real) {}
  std::string read(const std::string& p, std::size_t limit = kReadLimit) override { return real_.read(p, limit); }
  std::string read_at(const std::string& p, std::uint64_t offset, std::size_t length,
                      IfMissing if_missing = IfMissing::zeros, IfShort if_short = IfShort::zeros) override {
    return real_.read_at(p, offset, length, if_missing, if_short);
  }
  void write(const std::string& p, std::string_view bytes) override { real_.write(p, bytes); }
  void write_at(const std::string& p, std::uint64_t offset, std::string_view bytes) override {
    real_.write_at(p, offset, bytes);
  }
  void append(const std::string& p, std::string_view bytes) override { real_.append(p, bytes); }
  void rename_to_case(const std::string& p, WriteKind kind = WriteKind::update) override {
    real_.rename_to_case(p, kind);
  }
  void write_at_length(const std::string& p, std::string_view bytes, const OffsetForLength& offset_for) override {
    real_.write_at_length(p, bytes, offset_for);
  }
  void check_write(const std::string& p, WriteKind kind) override { real_.check_write(p, kind); }
  void check_folder(const std::string& p) override { real_.check_folder(p); }
  void refuse_read_folder(const std::string& p) override { real_.refuse_read_folder(p); }
  std::string host_path(const std::string& p) override { return real_.host_path(p); }
  std::vector<std::string> names_in_other_cases(const std::string& p) override {
    return real_.names_in_other_cases(p);
  }
  std::string host_folder(const std::string& p) override { return real_.host_folder(p); }

 protected:
  FileSystem& real_;
};

}  // namespace zr
