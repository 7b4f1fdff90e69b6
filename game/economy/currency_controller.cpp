// The short number format. The suffix is picked before rounding, so 999999 is "1000K", not "1M";
// rounding is to even on the exactly representable ties (1.125 -> 1.12).
#include "game/economy/currency_controller.h"

#include <cmath>

#include "platform/core/number_text.h"

namespace {

constexpr const char* kSuffixNames[] = {"", "K", "M", "B", "T", "Q"};

// Round half to even at two decimals: scale, round in the default (to-nearest-even) mode, scale
// back, the way the format has always rounded.
double RoundTwoDecimals(double value) {
  return std::nearbyint(value * 100.0) / 100.0;
}

}  // namespace

std::string CurrencyController::NumberFormat(std::int64_t money) {
  const double amount = static_cast<double>(money);
  int chosen = -1;
  double chosenFactor = 1.0;
  double factor = 1.0;  // 10^(3n), exact in a double up to 10^15
  for (int n = 0; n <= static_cast<int>(suffixes::Q); ++n, factor *= 1000.0) {
    if (factor > amount) break;
    chosen = n;
    chosenFactor = factor;
  }
  if (chosen < 0) return std::to_string(money);

  const double quotient = RoundTwoDecimals(amount / chosenFactor);
  // No trailing zeros, no point for whole numbers. Quotients stay below 10^4 here, so the
  // fixed form is always the shorter one.
  return engine::ShortestDecimal(quotient) + kSuffixNames[chosen];
}
