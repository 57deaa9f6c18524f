#pragma once
// A BBSDEV.DRP 1.0 file checked as its strictest consumers check it, written
// apart from the writer so that the two cannot share a mistake. The checks
// return every rule the file breaks; an empty list is a file a door takes.
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zr::test::bbsdev {

inline bool digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Digits without a leading zero (but "0" itself), within [low, high].
inline bool number_in(std::string_view s, long long low, long long high) {
  if (!digits(s) || s.size() > 12 || (s.size() > 1 && s[0] == '0')) return false;
  const long long v = std::stoll(std::string(s));
  return v >= low && v <= high;
}

inline bool yes_no(std::string_view s) { return s == "Y" || s == "N"; }

// Well-formed UTF-8: no stray or missing continuation, no overlong form, no
// surrogate, nothing past U+10FFFF.
inline bool utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return false;
    }
    i += n;
  }
  return true;
}

// An IANA character-set name: 1 to 40 characters of the registry's set.
inline bool charset_name(std::string_view s) {
  if (s.empty() || s.size() > 40) return false;
  for (char c : s) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum && std::string_view("!#$%&'+-^_`{}~:.()").find(c) == std::string_view::npos) return false;
  }
  return true;
}

// A BCP 47 tag in its common shape: a language of 2 to 8 letters, then
// subtags of 1 to 8 letters or digits, joined by "-".
inline bool language_tag(std::string_view s) {
  std::size_t at = 0;
  bool first = true;
  while (true) {
    const std::size_t dash = s.find('-', at);
    const std::string_view part = s.substr(at, dash == std::string_view::npos ? std::string_view::npos : dash - at);
    if (part.empty() || part.size() > 8 || (first && part.size() < 2)) return false;
    for (char c : part) {
      const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      if (!letter && (first || c < '0' || c > '9')) return false;
    }
    if (dash == std::string_view::npos) return true;
    at = dash + 1;
    first = false;
  }
}

// The moment of "YYYY-MM-DDTHH:MM:SSZ" in seconds since 1970, or nothing.
inline bool utc_moment(std::string_view s, std::int64_t& seconds) {
  static constexpr std::string_view kShape = "####-##-##T##:##:##Z";
  if (s.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (kShape[i] == '#' ? (s[i] < '0' || s[i] > '9') : s[i] != kShape[i]) return false;
  }
  const auto n = [&](std::size_t at, std::size_t len) { return std::stoi(std::string(s.substr(at, len))); };
  using namespace std::chrono;
  const year_month_day date{year{n(0, 4)}, month{static_cast<unsigned>(n(5, 2))}, day{static_cast<unsigned>(n(8, 2))}};
  if (!date.ok() || n(11, 2) > 23 || n(14, 2) > 59 || n(17, 2) > 59) return false;
  seconds = duration_cast<std::chrono::seconds>(sys_days{date}.time_since_epoch()).count() + n(11, 2) * 3600 +
            n(14, 2) * 60 + n(17, 2);
  return true;
}

// Every rule a door reading `bytes` at `now` (seconds since 1970, UTC) finds
// broken, as "line N: what".
inline std::vector<std::string> faults(const std::string& bytes, std::int64_t now) {
  std::vector<std::string> out;
  const auto fault = [&](int line, const std::string& what) {
    out.push_back((line ? "line " + std::to_string(line) + ": " : std::string()) + what);
  };
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) fault(0, "a byte-order mark");
  if (!utf8(bytes)) fault(0, "not UTF-8");

  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      fault(0, "the last line has no CR LF");
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (char c : lines[i]) {
      if (c == '\r' || c == '\n' || c == '\x1a' || c == '\0') fault(static_cast<int>(i + 1), "a control byte");
    }
  }
  if (lines.size() != 19) {
    fault(0, std::to_string(lines.size()) + " lines, not 19");
    return out;
  }
  const auto line = [&](int n) -> const std::string& { return lines[static_cast<std::size_t>(n - 1)]; };

  if (line(1) != "1.0") fault(1, "version \"" + line(1) + "\"");
  static const std::set<std::string> kTypes = {"local", "stdio", "socket", "serial", "winserial", "uart", "fossil"};
  if (kTypes.count(line(2)) == 0) fault(2, "comm type \"" + line(2) + "\"");
  if (line(2) == "local" || line(2) == "stdio") {
    if (!line(3).empty()) fault(3, "a parameter for " + line(2));
  } else if (line(2) == "socket") {
    if (!number_in(line(3), 0, 2147483647)) fault(3, "socket descriptor \"" + line(3) + "\"");
  } else if (kTypes.count(line(2)) != 0 && line(3).empty()) {
    fault(3, "no parameter for " + line(2));
  }
  if (line(4).empty()) fault(4, "empty alias");
  if (line(5).empty()) fault(5, "empty user key");
  if (!number_in(line(6), 1, 65535)) fault(6, "screen width \"" + line(6) + "\"");
  if (!number_in(line(7), 1, 65535)) fault(7, "screen height \"" + line(7) + "\"");
  if (!yes_no(line(8))) fault(8, "ANSI \"" + line(8) + "\"");
  if (!yes_no(line(9))) fault(9, "RIP \"" + line(9) + "\"");
  std::int64_t logoff = 0;
  if (!line(11).empty()) {
    if (!utc_moment(line(11), logoff)) {
      fault(11, "logoff \"" + line(11) + "\"");
    } else if (logoff <= now) {
      fault(11, "logoff already past");
    }
  }
  if (!charset_name(line(12))) fault(12, "character set \"" + line(12) + "\"");
  if (!language_tag(line(13))) fault(13, "language \"" + line(13) + "\"");
  if (line(15).empty()) fault(15, "empty board name");
  const std::string& level = line(17);
  if (!number_in(level[0] == '-' ? level.substr(1) : level, 0, 2147483648LL)) fault(17, "access level \"" + level + "\"");
  if (!number_in(line(18), 0, 2147483647)) fault(18, "node \"" + line(18) + "\"");
  if (!yes_no(line(19))) fault(19, "local display \"" + line(19) + "\"");
  return out;
}

}  // namespace zr::test::bbsdev
