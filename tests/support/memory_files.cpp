/*
 * Answers file operations from maps keyed by normalized path, with no disk behind them. A path is
 * first turned into a key; reads then pass through `readable`, which follows links and remembers
 * what was opened, while writes pass through `writable` or the stricter `own`, which refuse a file
 * remembered as read. That memory lasts until forget_reads(). Names of one file share an identity
 * number, and `files_` and `identity_` have to gain and lose their keys together. The setup calls
 * change the maps directly, without faults, refusals or entries in `changes_`.
 */
#include "support/memory_files.hpp"

#include <fstream>
#include <sstream>

#include "textio/failure.hpp"
#include "textio/text.hpp"

namespace zr::test {

namespace {

constexpr std::size_t kLongestName = 255;   // one part of a path
constexpr std::size_t kLongestPath = 4095;  // the whole path

bool is_drive(std::string_view s) {
  return s.size() >= 2 && s[1] == ':' && s[0] >= 'A' && s[0] <= 'Z';
}

}  // namespace

MemoryFiles::MemoryFiles(std::string current_folder) {
  // `current_` is still empty while this key is made, so the starting folder has to name its
  // drive.
  current_ = key(current_folder);
  add_folder(current_);
}

// With C:\PCB current, "..\main/users" becomes C:\MAIN\USERS. A drive's root is the drive alone,
// "C:", without a backslash. Finished keys may be passed in again, which `folder_of(k)` and others
// rely on.
std::string MemoryFiles::key(const std::string& dos_path) const {
  if (dos_path.find('\0') != std::string::npos) throw Failure(err::bad_file_name);
  std::string s = upper_ascii(dos_path);
  for (char& c : s) {
    if (c == '/') c = '\\';
  }

  std::string drive;
  std::string rest;
  if (s.size() >= 2 && s[1] == ':') {
    if (!is_drive(s)) throw Failure(err::path_not_found);  // no such drive
    drive = s.substr(0, 2);
    // After a drive the rest counts from the root, whatever the current folder: "C:X" and "C:\X"
    // give one key.
    rest = s.substr(2);
  } else if (!s.empty() && s[0] == '\\') {
    drive = current_.substr(0, 2);
    rest = s;
  } else {
    drive = current_.substr(0, 2);
    rest = current_.substr(2) + "\\" + s;
  }

  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= rest.size()) {
    std::size_t end = rest.find('\\', pos);
    if (end == std::string::npos) end = rest.size();
    std::string part = rest.substr(pos, end - pos);
    pos = end + 1;
    // Dropping empty parts makes doubled and trailing backslashes harmless, as in the "C:\\" +
    // "\\" + name that load_tree builds.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();  // the root has no parent
      continue;
    }
    if (part.size() > kLongestName) throw Failure(err::bad_file_name);
    parts.push_back(std::move(part));
  }

  std::string k = drive;
  for (const std::string& p : parts) k += "\\" + p;
  if (k.size() > kLongestPath) throw Failure(err::bad_file_name);
  for (int hops = 0; hops < 8; ++hops) {  // a second way into a folder leads into the folder
    bool moved = false;
    for (const auto& [alias, folder] : aliases_) {
      // The backslash test keeps an alias C:\PCB from catching C:\PCB2. With E: leading into
      // C:\PCB, E:\MAIN becomes C:\PCB\MAIN. The search then starts over, since the result may lie
      // under another alias; the hop limit ends a circle of aliases.
      if (k == alias || (k.size() > alias.size() && k.compare(0, alias.size(), alias) == 0 && k[alias.size()] == '\\')) {
        k = folder + k.substr(alias.size());
        moved = true;
        break;
      }
    }
    if (!moved) break;
  }
  return k;
}

std::string MemoryFiles::folder_of(const std::string& dos_path) const {
  std::string k = key(dos_path);
  auto slash = k.rfind('\\');
  // The root is its own folder: "C:" has no backslash to cut at.
  return slash == std::string::npos ? k : k.substr(0, slash);
}

void MemoryFiles::add_folder(const std::string& dos_path) {
  std::string k = key(dos_path);
  // Position 2 is just behind the drive. C:\PCB\MAIN enters C:, C:\PCB and C:\PCB\MAIN, the last
  // when no further backslash is found and substr takes the whole key.
  for (std::size_t pos = 2;; ++pos) {
    pos = k.find('\\', pos);
    folders_.insert(k.substr(0, pos));
    if (pos == std::string::npos) break;
  }
}

void MemoryFiles::put(const std::string& dos_path, std::string bytes) {
  std::string k = key(dos_path);
  add_folder(folder_of(k));
  replaced(k, std::move(bytes));
}

// A fresh identity makes this a new file: other hard links keep the old bytes and the old
// identity, and a read remembered for the old file no longer counts against this name.
void MemoryFiles::replaced(const std::string& k, std::string bytes) {
  symlinks_.erase(k);
  specials_.erase(k);
  files_[k] = std::move(bytes);
  identity_[k] = next_identity_++;
}

void MemoryFiles::remove(const std::string& dos_path) {
  const std::string k = key(dos_path);
  files_.erase(k);
  identity_.erase(k);
  symlinks_.erase(k);
  specials_.erase(k);
}

void MemoryFiles::hard_link(const std::string& existing, const std::string& dos_path) {
  const std::string from = key(existing);
  const std::string k = key(dos_path);
  add_folder(folder_of(k));
  // The bytes are copied and only the identity is shared. The copies can't drift apart because
  // `own` refuses in-place changes to a file with several names, and a whole replacement splits
  // the name off. `existing` has to be a plain file here, or at() throws.
  files_[k] = files_.at(from);
  identity_[k] = identity_.at(from);
}

void MemoryFiles::symlink(const std::string& target, const std::string& dos_path) {
  const std::string k = key(dos_path);
  add_folder(folder_of(k));
  files_.erase(k);
  identity_.erase(k);
  // The link keeps the target's key, so a later read follows it without resolving a relative path
  // again.
  symlinks_[k] = key(target);
}

void MemoryFiles::put_special(const std::string& dos_path) {
  const std::string k = key(dos_path);
  add_folder(folder_of(k));
  files_.erase(k);
  identity_.erase(k);
  specials_.insert(k);
}

void MemoryFiles::alias_folder(const std::string& alias, const std::string& folder) {
  const std::string to = key(folder);
  add_folder(to);
  aliases_[key(alias)] = to;
}

void MemoryFiles::forget_reads() {
  read_files_.clear();
  read_folders_.clear();
}

void MemoryFiles::load_tree(const std::filesystem::path& host_folder, const std::string& dos_folder) {
  add_folder(dos_folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(host_folder)) {
    // The relative path has the host's separators; key() turns them into backslashes when the
    // entry is stored.
    std::string rel = std::filesystem::relative(entry.path(), host_folder).string();
    std::string dos = dos_folder + "\\" + rel;
    if (entry.is_directory()) {
      add_folder(dos);
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      put(dos, bytes.str());
    }
  }
}

void MemoryFiles::fail(Op op, const std::string& dos_path, int error_number) {
  // Stored by key, so every spelling of the path meets the fault; a second call for the same
  // operation and path replaces the number.
  faults_[{op, key(dos_path)}] = error_number;
}

bool MemoryFiles::is_file(const std::string& dos_path) const { return files_.count(key(dos_path)) != 0; }
bool MemoryFiles::is_folder(const std::string& dos_path) const { return folders_.count(key(dos_path)) != 0; }

// Looks at the name itself: a symbolic link gives nothing, and the look isn't remembered as a
// read.
std::optional<std::string> MemoryFiles::contents(const std::string& dos_path) const {
  auto it = files_.find(key(dos_path));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

namespace {

// A failure told which file it met and what was being done.
Failure on_path(Failure failure, const std::string& dos_path, MemoryFiles::Op op) {
  const char* action = op == MemoryFiles::Op::read ? "read" : op == MemoryFiles::Op::append ? "append to" : "write";
  failure.on_file(action, dos_path, dos_path);
  return failure;
}

}  // namespace

// The key of a path whose name is bad fails with that path named.
std::string MemoryFiles::keyed(const std::string& dos_path, Op op) const {
  try {
    return key(dos_path);
  } catch (const Failure& f) {
    throw on_path(f, dos_path, op);
  }
}

void MemoryFiles::check_fault(Op op, const std::string& k) const {
  // A fault set for the very operation wins over one set for `any`; either way the failure names
  // the operation being tried.
  for (Op o : {op, Op::any}) {
    auto it = faults_.find({o, k});
    if (it != faults_.end()) throw on_path(Failure(it->second), k, op);
  }
}

// The plain file a read opens, links followed; a folder, a pipe or a
// device fails with 75. Missing: the callers tell 53 from 76.
std::string MemoryFiles::readable(const std::string& dos_path) {
  const std::string named = keyed(dos_path, Op::read);
  // Faults are looked up under the name asked for, before links are followed, so one set on a
  // link's target doesn't strike a read through the link.
  check_fault(Op::read, named);
  std::string k = named;
  for (int hops = 0; symlinks_.count(k) != 0; ++hops) {
    // Eight links in a row are followed; a ninth fails.
    if (hops == 8) throw on_path(Failure(err::path_access), dos_path, Op::read);  // a loop of links
    k = symlinks_.at(k);
  }
  if (folders_.count(k) != 0 || specials_.count(k) != 0) throw on_path(Failure(err::path_access), dos_path, Op::read);
  // Only a file that exists is remembered. Its identity covers all its hard links, and both the
  // folder of the name used and the folder of the file reached count as read from.
  if (files_.count(k) != 0) {
    read_files_.insert(identity_.at(k));
    read_folders_.insert(folder_of(named));
    read_folders_.insert(folder_of(k));
  }
  return k;
}

// A text file is replaced whole: a link or a pipe at the name goes, its
// target stays; only a file the run read is refused.
std::string MemoryFiles::writable(Op op, const std::string& dos_path) {
  std::string k = keyed(dos_path, op);
  check_fault(op, k);
  if (folders_.count(k) != 0) throw on_path(Failure(err::path_access), dos_path, op);  // a folder where the file should be
  if (folders_.count(folder_of(k)) == 0) throw on_path(Failure(err::path_not_found), dos_path, op);
  // Comparing identities also catches a file that was read under another hard link. A symbolic
  // link or a special has no identity, so it passes here and is left to `own` to refuse.
  if (auto it = identity_.find(k); it != identity_.end() && read_files_.count(it->second) != 0) {
    throw on_path(Failure::with_message(kCannotWriteHostFiles), dos_path, op);
  }
  return k;
}

// A file updated in place is ours alone: no link at the name, one name
// only, a plain file, nothing the run read.
std::string MemoryFiles::own(Op op, const std::string& dos_path) {
  const std::string k = writable(op, dos_path);
  if (symlinks_.count(k) != 0 || specials_.count(k) != 0) throw on_path(Failure(err::path_access), dos_path, op);
  if (auto it = identity_.find(k); it != identity_.end()) {
    // Counts the names sharing this identity; a file not yet there has none and passes.
    std::size_t names = 0;
    for (const auto& [other, id] : identity_) names += id == it->second ? 1 : 0;
    if (names > 1) throw on_path(Failure(err::path_access), dos_path, op);
  }
  return k;
}

std::string MemoryFiles::read(const std::string& dos_path, std::size_t limit) {
  std::string k = readable(dos_path);
  auto it = files_.find(k);
  if (it == files_.end()) {
    // `k` is where the links ended, so for a dangling link it is the target's folder that decides
    // between the two errors.
    throw on_path(Failure(folders_.count(folder_of(k)) != 0 ? err::file_not_found : err::path_not_found), dos_path, Op::read);
  }
  return it->second.substr(0, limit);
}

std::string MemoryFiles::read_at(const std::string& dos_path, std::uint64_t offset, std::size_t length,
                                 IfMissing if_missing, IfShort if_short) {
  std::string k = readable(dos_path);
  // Starting from zeros covers both a missing file and a short one. With 10 bytes in the file,
  // offset 8 and length 4 give two bytes and two zeros, or past_end under IfShort::fail.
  std::string bytes(length, '\0');
  auto it = files_.find(k);
  if (it == files_.end()) {
    if (folders_.count(folder_of(k)) == 0) throw on_path(Failure(err::path_not_found), dos_path, Op::read);
    if (if_missing == IfMissing::fail) throw on_path(Failure(err::file_not_found), dos_path, Op::read);
    return bytes;
  }
  const std::string& file = it->second;
  // The offset is compared first so that the subtraction can't wrap, and no sum of offset and
  // length is formed that could overflow.
  if (if_short == IfShort::fail && (offset > file.size() || length > file.size() - offset)) {
    throw on_path(Failure(err::past_end), dos_path, Op::read);
  }
  if (offset < file.size()) {
    std::size_t n = std::min<std::uint64_t>(length, file.size() - offset);
    file.copy(bytes.data(), n, static_cast<std::size_t>(offset));
  }
  return bytes;
}

void MemoryFiles::write(const std::string& dos_path, std::string_view bytes) {
  std::string k = writable(Op::write, dos_path);
  // Checked before anything is replaced, so a refused write leaves the old file whole.
  if (bytes.size() > kDiskSize) throw on_path(Failure(err::disk_full), dos_path, Op::write);
  replaced(k, std::string(bytes));
  changes_.push_back({Op::write, k});
}

void MemoryFiles::write_at(const std::string& dos_path, std::uint64_t offset, std::string_view bytes) {
  std::string k = own(Op::write, dos_path);
  // Testing the offset first keeps `kDiskSize - offset` from wrapping below zero.
  if (offset > kDiskSize || bytes.size() > kDiskSize - offset) throw on_path(Failure(err::disk_full), dos_path, Op::write);
  if (files_.count(k) == 0) replaced(k, {});  // created when missing, never shortened
  std::string& file = files_[k];
  const auto end = static_cast<std::size_t>(offset) + bytes.size();
  // A gap is filled with zeros: 3 bytes at offset 12 of a 10-byte file make it 15 long, with bytes
  // 10 and 11 zero. At offset 4 the length stays 10.
  if (file.size() < end) file.resize(end, '\0');
  file.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
  changes_.push_back({Op::write, k, true});
}

void MemoryFiles::append(const std::string& dos_path, std::string_view bytes) {
  std::string k = own(Op::append, dos_path);
  if (files_.count(k) == 0) replaced(k, {});
  std::string& file = files_[k];
  // put() sets no size limit, so a file may already be larger than the disk; the min then leaves
  // room for 0 bytes where a plain subtraction would wrap.
  if (bytes.size() > kDiskSize - std::min<std::size_t>(file.size(), kDiskSize)) throw on_path(Failure(err::disk_full), dos_path, Op::append);
  file += bytes;
  changes_.push_back({Op::append, k});
}

void MemoryFiles::check_folder(const std::string& dos_folder) {
  // Op::read only sets the wording of the failure; injected faults aren't consulted here.
  const std::string k = keyed(dos_folder, Op::read);
  if (folders_.count(k) == 0) throw on_path(Failure(err::path_not_found), dos_folder, Op::read);
}

void MemoryFiles::write_at_length(const std::string& dos_path, std::string_view bytes,
                                  const OffsetForLength& offset_for) {
  // Refusals come before `offset_for` is called, which gets length 0 for a missing file. write_at
  // then repeats the checks and logs the change.
  const std::string k = own(Op::write, dos_path);
  const auto it = files_.find(k);
  write_at(dos_path, offset_for(it == files_.end() ? 0 : it->second.size()), bytes);
}

void MemoryFiles::refuse_read_folder(const std::string& dos_path) {
  std::string folder;
  try {
    folder = folder_of(dos_path);
  } catch (const Failure&) {
    // A bad name is no folder that was read, so it isn't refused here; `writable` raises that
    // failure when a write is tried.
    return;
  }
  if (read_folders_.count(folder) != 0) throw on_path(Failure::with_message(kCannotWriteHostFiles), dos_path, Op::write);
}

}  // namespace zr::test
