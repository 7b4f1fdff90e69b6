// Points in local time as the preference store keeps them: year_month_day_hour_minute_second,
// decimal numbers without leading zeros (2021_3_7_9_5_0 is 7 March 2021, 09:05:00).
// Reading never fails loudly: text that is not such a stamp reads as "never", so an offer or
// prompt keyed on it counts as due rather than stuck.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"

class TimestampText {
public:
  static std::string Write(const engine::DateTime& time);
  // The stamp of the present moment, from the engine's local clock.
  static std::string Now();
  // Empty text is "never" without comment; anything else that is not six numbers forming a real
  // date and time is "never" too, with one log line naming the text.
  static std::optional<engine::DateTime> Read(std::string_view text);
  // Fractional hours from `from` to `to`; negative when the clock went back.
  static double HoursBetween(const engine::DateTime& from, const engine::DateTime& to);
};
