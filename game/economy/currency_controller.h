// The short number format of the play screen (1.5K, 2.15B). Held by the hub; it has no state, so
// the format is also reachable without a hub.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"

// n stands for the factor 10^(3n); p prints as nothing.
enum class suffixes : int { p = 0, K = 1, M = 2, B = 3, T = 4, Q = 5 };

class CurrencyController final : public engine::Behaviour {
public:
  // The largest suffix whose factor does not exceed money, then the quotient rounded to two
  // decimals (ties to even): 1125 -> 1.12K, 999999 -> 1000K. Values below 1 stay plain integers.
  static std::string NumberFormat(std::int64_t money);
};
