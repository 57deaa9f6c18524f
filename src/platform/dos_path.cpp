/*
 * Turns DOS path text into host paths in two separate steps. dos_to_host works on the text and the
 * drive map alone, replacing the drive letter and the backslashes; match_case then consults the
 * disk to find the spelling that really exists. parse_drives builds the map that the first step
 * needs, with upper-case letters as keys.
 */
#include "platform/dos_path.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "textio/failure.hpp"

namespace zr {

namespace {

// Folds ASCII letters only, whatever the locale; bytes of accented characters must match exactly.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

bool exists(const std::string& p) {
  struct stat st{};
  // lstat does not follow links, so a dangling link still counts as an existing name.
  return ::lstat(p.c_str(), &st) == 0;
}

}  // namespace

std::string drives_text(const DriveMap& drives) {
  std::string text;
  for (const auto& [letter, folder] : drives) {
    if (!text.empty()) text += ';';
    text += letter;
    text += '=';
    text += folder;
  }
  return text;
}

// Reads the first character unchecked, so the path must not be empty; dos_to_host calls it only
// after seeing a drive and colon.
std::string unmapped_drive(std::string_view dos_path, const DriveMap& drives) {
  const std::string drive{upper(dos_path[0]), ':'};
  std::string text = "drive " + drive + " of " + std::string(dos_path) + " is not in QVXDRIVES (";
  text += drives.empty() ? std::string("QVXDRIVES maps no drive") : drives_text(drives);
  text += "); add " + std::string(1, upper(drive[0])) + "=<host folder> to QVXDRIVES";
  return text;
}

DriveMap parse_drives(std::string_view text) {
  DriveMap drives;
  while (!text.empty()) {
    auto end = text.find(';');
    std::string_view item = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Items of any other form are skipped without an error, and a repeated letter keeps its last
    // folder: "c=/a;junk;C=/b" gives only C=/b.
    if (item.size() >= 2 && item[1] == '=') {
      char letter = upper(item[0]);
      if (letter >= 'A' && letter <= 'Z') drives[letter] = std::string(item.substr(2));
    }
  }
  return drives;
}

std::string dos_to_host(std::string_view dos, const DriveMap& drives) {
  // The host ends a path at a NUL: "C:\PCB\ZR.DAT", NUL, "X" would open ZR.DAT.
  if (dos.find('\0') != std::string_view::npos) {
    throw Failure(err::bad_file_name).explained("a path holds a NUL byte, which would cut it short on this host");
  }
  std::string prefix;
  if (dos.size() >= 2 && dos[1] == ':') {
    char letter = upper(dos[0]);
    auto it = drives.find(letter);
    if (!(letter >= 'A' && letter <= 'Z') || it == drives.end()) {
      throw Failure(err::path_not_found).explained(unmapped_drive(dos, drives));
    }
    prefix = it->second;
    if (prefix.empty()) prefix = "/";
    dos.remove_prefix(2);
    // Exactly one separator must join folder and rest. With C=/srv/, "C:\X" drops the folder's
    // slash and gives "/srv/X"; with C=/srv, "C:X" gains one and gives the same.
    const bool rooted = !dos.empty() && (dos.front() == '\\' || dos.front() == '/');
    if (rooted && prefix.back() == '/') {
      prefix.pop_back();  // the rest brings its own separator
    } else if (!rooted && !dos.empty() && prefix.back() != '/') {
      prefix += '/';
    }
  }
  std::string host = prefix;
  for (char c : dos) host += (c == '\\') ? '/' : c;
  return host;
}

std::vector<std::string> entries_in_other_case(const std::string& folder, const std::string& name) {
  std::vector<std::string> matches;
  if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* e = ::readdir(dir)) {
      if (e->d_name != name && same_name(e->d_name, name)) matches.emplace_back(e->d_name);
    }
    ::closedir(dir);
  }
  // readdir promises no order; sorting makes the choice among several spellings the same each
  // time.
  std::sort(matches.begin(), matches.end());
  return matches;
}

std::string entry_in_other_case(const std::string& folder, const std::string& name) {
  if (exists(folder + name)) return {};
  const std::vector<std::string> matches = entries_in_other_case(folder, name);
  return matches.empty() ? std::string() : matches.front();
}

std::string match_case(const std::string& host) {
  std::string done;
  std::size_t pos = 0;
  if (!host.empty() && host[0] == '/') {
    done = "/";
    pos = 1;
  }
  while (pos <= host.size()) {
    std::size_t end = host.find('/', pos);
    if (end == std::string::npos) end = host.size();
    std::string part = host.substr(pos, end - pos);
    if (!part.empty() && part != "." && part != "..") {
      std::string existing = entry_in_other_case(done, part);
      if (!existing.empty()) part = existing;
    }
    done += part;
    if (end < host.size()) done += '/';
    // After the last component this passes the size and ends the loop.
    pos = end + 1;
  }
  return done;
}

}  // namespace zr
