// The short number format of the play screen, case by case: the suffix is chosen before the
// quotient is rounded, and ties of the exactly representable quotients go to the even digit.
#include "game/economy/currency_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(CurrencyControllerNumberFormat, Table) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},
      {-5, "-5"},
      {-1500, "-1500"},  // below 1: the plain integer
      {1, "1"},
      {999, "999"},
      {1000, "1K"},
      {1500, "1.5K"},
      {1234, "1.23K"},
      {1125, "1.12K"},  // 1.125 is a tie: to the even digit
      {1375, "1.38K"},  // 1.375 is a tie the other way
      {1550, "1.55K"},
      {999999, "1000K"},  // suffix first, then rounding
      {1000000, "1M"},
      {1234567, "1.23M"},
      {2147483647, "2.15B"},
      {1000000000000, "1T"},
      {1000000000000000, "1Q"},
      {1000000000000000000, "1000Q"},  // Q is the last suffix
      {INT64_MAX, "9223.37Q"},
  };
  for (const auto& [money, text] : cases)
    EXPECT_EQ(CurrencyController::NumberFormat(money), text) << money;
}

}  // namespace
