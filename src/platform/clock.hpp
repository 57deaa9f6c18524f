#pragma once
// The system clock, behind an interface that tests replace.
#include <cstdint>

namespace zr {

struct DateTime {
  int year = 1980;  // four digits
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // The machine's time zone at that moment: seconds that local time is ahead
  // of UTC (-18000 at 5 hours west). Local time minus this is UTC.
  std::int32_t utc_offset = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
};

class SystemClock final : public Clock {
 public:
  DateTime now() override;
};

// A clock that always reads the same moment.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime at) : at_(at) {}
  DateTime now() override { return at_; }
  void set(DateTime at) { at_ = at; }

 private:
  DateTime at_;
};

}  // namespace zr
