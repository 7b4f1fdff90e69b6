// Local calendar time. The engine reads it through an injectable clock so that timestamps,
// elapsed-time checks and daily offers can be tested at any date.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;  // 0..999; timestamp strings leave it out

  friend bool operator==(const DateTime&, const DateTime&) = default;
  bool IsValid() const;  // a real calendar date and time of day
  // Seconds on a uniform calendar (no time zone, no daylight shifts): differences of two local
  // times are then plain subtraction.
  std::int64_t ToSeconds() const;
  // The same with the milliseconds, for durations shorter than a second to count correctly.
  std::int64_t ToMilliseconds() const { return ToSeconds() * 1000 + millisecond; }
  static DateTime FromSeconds(std::int64_t seconds);
  DateTime AddSeconds(std::int64_t seconds) const {
    DateTime t = FromSeconds(ToSeconds() + seconds);
    t.millisecond = millisecond;
    return t;
  }
};

using LocalClock = std::function<DateTime()>;

DateTime SystemLocalNow();

}  // namespace engine
