#pragma once
// The system clock, behind an interface that tests replace.
#include "textio/calendar.hpp"

namespace zr {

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
