#include "support/fakes.hpp"

namespace zr::test {

DateTime add_seconds(const DateTime& t, long long seconds) {
  using namespace std::chrono;
  const sys_days day = year{t.year} / month{static_cast<unsigned>(t.month)} / static_cast<unsigned>(t.day);
  const auto at = day + hours{t.hour} + minutes{t.minute} + std::chrono::seconds{t.second + seconds};
  const sys_days new_day = floor<days>(at);
  const year_month_day ymd{new_day};
  const hh_mm_ss<std::chrono::seconds> time{floor<std::chrono::seconds>(at - new_day)};
  return DateTime{static_cast<int>(ymd.year()),         static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),          static_cast<int>(time.seconds().count())};
}

DateTime FakeClock::now() {
  DateTime t = at_;
  ++readings_;
  if (step_ != 0) at_ = add_seconds(at_, step_);
  return t;
}

}  // namespace zr::test
