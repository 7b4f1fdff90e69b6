// The key table as data, so the content checks and the tests can walk every key.
#include "game/services/pref_keys.h"

#include <array>

namespace PrefKeys {

std::string LevelStar(int levelIndex) {
  return std::string(LEVEL_STAR_PREFIX) + std::to_string(levelIndex);
}

std::span<const KeyInfo> Table() {
  using enum ValueType;
  static constexpr std::array<KeyInfo, 15> kTable{{
      {LEVEL, Int},
      {PREFAB_LEVEL_INDEX, Int},
      {ENVIRONMENT, Int},
      {VIRTUAL_CURRENCY, Int},
      {LEVEL_COUNT, Int},
      {BEST_SCORE, Int},
      {IS_SOUND, Int},
      {CS_IS_LOGGED_IN, Int},
      {ALREADY_RATED, Int},
      {DAILY_RATE_TIME, String},
      {DAILY_OFFER_TIME, String},
      {FIRST_TIME_OFFER, Int},
      {IS_LIKED, Int},
      {CREDITED_TRANSACTIONS, String},
      {DEFAULT_ITEM, Int},
  }};
  return kTable;
}

}  // namespace PrefKeys
