#include "support/fakes.hpp"

#include "textio/calendar.hpp"

namespace zr::test {

DateTime add_seconds(const DateTime& t, long long seconds) {
  // The same local offset: the clock moves, the machine's time zone stays.
  DateTime moved = utc_date_time(unix_seconds(t) + seconds + t.utc_offset);
  moved.utc_offset = t.utc_offset;
  return moved;
}

DateTime FakeClock::now() {
  DateTime t = at_;
  ++readings_;
  if (step_ != 0) at_ = add_seconds(at_, step_);
  return t;
}

}  // namespace zr::test
