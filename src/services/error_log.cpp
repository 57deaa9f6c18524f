/*
 * Writes and reads the lines of the error log by one shared layout, so the two directions cannot
 * drift apart. Writing fills the layout's date and time patterns from a moment; reading first
 * checks a line against the same patterns and then cuts it at offsets added up from the layout's
 * lengths. The message of a run-time error has its own pair of functions, one joining and one
 * splitting around the same fixed pieces of text. Nothing here touches a file or keeps state.
 */
#include "services/error_log.hpp"

#include "textio/text.hpp"

namespace zr {

namespace {

// The part of the moment a letter of the layout stands for, and its range.
struct StampDigit {
  char letter;
  int DateTime::*part;
  int lowest;
  int highest;
};
constexpr StampDigit kDigits[] = {
    {'M', &DateTime::month, 1, 12},  {'D', &DateTime::day, 1, 31},     {'Y', &DateTime::year, 0, 9999},
    {'h', &DateTime::hour, 0, 23},   {'m', &DateTime::minute, 0, 59}, {'s', &DateTime::second, 0, 59},
};

// A null result means the character is a literal of the pattern; both pattern walkers branch on
// that. Case matters: 'M' is the month and 'm' the minute.
const StampDigit* digit_of(char letter) {
  for (const StampDigit& d : kDigits) {
    if (d.letter == letter) return &d;
  }
  return nullptr;
}

// The length of the run of `letter` from `at` in `pattern`.
std::size_t run_of(std::string_view pattern, std::size_t at) {
  std::size_t end = at;
  while (end < pattern.size() && pattern[end] == pattern[at]) ++end;
  return end - at;
}

// A pattern filled from the moment: each part as its last digits, with zeros in front.
std::string filled(std::string_view pattern, const DateTime& when) {
  std::string text;
  for (std::size_t at = 0; at < pattern.size();) {
    const StampDigit* d = digit_of(pattern[at]);
    if (d == nullptr) {
      text += pattern[at++];
      continue;
    }
    const std::size_t width = run_of(pattern, at);
    // The modulus is ten to the run's width, so the remainder has at most `width` digits and the
    // count of zeros below cannot wrap. Month 3 under "MM" gives 3 % 100 = 3, padded to "03".
    // Adding the modulus before the second remainder keeps a negative part from printing a minus
    // sign.
    long long modulus = 1;
    for (std::size_t k = 0; k < width; ++k) modulus *= 10;
    std::string digits = std::to_string(((when.*d->part % modulus) + modulus) % modulus);
    text += std::string(width - digits.size(), '0') + digits;
    at += width;
  }
  return text;
}

// Whether `text` is of the pattern: digits where it has letters, each part
// within its range when `ranges`.
bool of_pattern(std::string_view pattern, std::string_view text, bool ranges) {
  // Equal lengths let the loop index `text` by positions of `pattern` without further bounds
  // checks.
  if (text.size() != pattern.size()) return false;
  for (std::size_t at = 0; at < pattern.size();) {
    const StampDigit* d = digit_of(pattern[at]);
    if (d == nullptr) {
      if (text[at] != pattern[at]) return false;
      ++at;
      continue;
    }
    const std::size_t width = run_of(pattern, at);
    int value = 0;
    for (std::size_t k = at; k < at + width; ++k) {
      if (text[k] < '0' || text[k] > '9') return false;
      value = value * 10 + (text[k] - '0');
    }
    // Parts are judged one at a time: month 13 fails, but a day of 31 passes in whichever month.
    if (ranges && (value < d->lowest || value > d->highest)) return false;
    at += width;
  }
  return true;
}

constexpr std::string_view kHead = "ERROR # ", kSub = " in sub ", kEnd = " .";

}  // namespace

std::string error_log_line(const DateTime& when, std::string_view message) {
  const ErrorLogLayout& l = kErrorLogLayout;
  return filled(l.date, when) + std::string(l.gap) + filled(l.time, when) + std::string(l.gap) + std::string(message);
}

namespace {

bool stamped(std::string_view line, bool ranges) {
  const ErrorLogLayout& l = kErrorLogLayout;
  const std::size_t time_at = l.date.size() + l.gap.size(), message_at = time_at + l.time.size() + l.gap.size();
  // The length test must come first, because substr throws when its start lies past the end. With
  // the present layout the time starts at 12 and the message at 22, so a line of exactly 22
  // characters passes with an empty message.
  return line.size() >= message_at && of_pattern(l.date, line.substr(0, l.date.size()), ranges) &&
         line.substr(l.date.size(), l.gap.size()) == l.gap &&
         of_pattern(l.time, line.substr(time_at, l.time.size()), ranges) &&
         line.substr(time_at + l.time.size(), l.gap.size()) == l.gap;
}

}  // namespace

bool error_log_stamped(std::string_view line) { return stamped(line, false); }

std::optional<ErrorLogEntry> read_error_log_line(std::string_view line) {
  const ErrorLogLayout& l = kErrorLogLayout;
  const std::size_t time_at = l.date.size() + l.gap.size(), message_at = time_at + l.time.size() + l.gap.size();
  if (!stamped(line, true)) return std::nullopt;
  return ErrorLogEntry{std::string(line.substr(0, l.date.size())), std::string(line.substr(time_at, l.time.size())),
                       std::string(line.substr(message_at))};
}

std::string run_time_error_message(int number, std::string_view section) {
  std::string digits = printed_integer(number);
  digits.pop_back();  // the sign position stays, the trailing blank goes
  return std::string(kHead) + digits + std::string(kSub) + std::string(section) + std::string(kEnd);
}

std::optional<RunTimeError> read_run_time_error(std::string_view message) {
  const auto in_sub = message.find(kSub);
  // The length test demands at least one character of section name between the separator and the
  // ending.
  if (!message.starts_with(kHead) || in_sub == std::string_view::npos ||
      message.size() <= in_sub + kSub.size() + kEnd.size() || !message.ends_with(kEnd)) {
    return std::nullopt;
  }
  long long number = 0;
  if (!parse_whole(trimmed(message.substr(kHead.size(), in_sub - kHead.size())), number)) return std::nullopt;
  // In "ERROR #  53 in sub MAIN ." the separator is found at 11, so the section starts at 19 and
  // its length is 25 - 2 - 19 = 4.
  const std::size_t section_at = in_sub + kSub.size();
  return RunTimeError{number, std::string(message.substr(section_at, message.size() - kEnd.size() - section_at))};
}

}  // namespace zr
