// Every key the game keeps in the preference store, with its type and the value it reads as when
// absent. The code that owns a key reads and writes it through these names; nothing deletes a key.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace PrefKeys {

inline constexpr std::string_view LEVEL = "Level";                          // int, levels won
inline constexpr std::string_view PREFAB_LEVEL_INDEX = "PrefabLevelIndex";  // int, replay index
inline constexpr std::string_view ENVIRONMENT = "Environment";              // int, scenery theme
inline constexpr std::string_view LEVEL_STAR_PREFIX = "LevelStar";          // + level index
inline constexpr std::string_view VIRTUAL_CURRENCY = "VIRTUAL_CURRENCY";    // int, coin balance
inline constexpr std::string_view LEVEL_COUNT = "level_count";              // int, level starts
inline constexpr std::string_view BEST_SCORE = "best_score_key";            // int
inline constexpr std::string_view IS_SOUND = "isSound";                     // int, 1 = sound OFF
inline constexpr std::string_view CS_IS_LOGGED_IN = "CS_IS_LOGGED_IN";      // int, 1 = signed OUT
inline constexpr std::string_view ALREADY_RATED = "ALREADY_RATED";          // int flag
inline constexpr std::string_view DAILY_RATE_TIME = "DAILY_RATE_TIME";      // timestamp text
inline constexpr std::string_view DAILY_OFFER_TIME = "DAILY_OFFER_TIME";    // timestamp text
inline constexpr std::string_view FIRST_TIME_OFFER = "FIRST_TIME_OFFER";    // int flag
inline constexpr std::string_view IS_LIKED = "incentive_is_liked";          // int flag
// Text: transaction ids of the latest paid purchases credited, one a line, so a purchase the
// purchasing service delivers again is not credited twice.
inline constexpr std::string_view CREDITED_TRANSACTIONS = "CREDITED_TRANSACTIONS";
// Ownership key of the item every player gets; other items use their own id as the key.
inline constexpr std::string_view DEFAULT_ITEM = "Weapon1";

// Stars of a level are the only values tested for presence: absent reads as -1.
inline constexpr int kNoLevelStar = -1;
std::string LevelStar(int levelIndex);  // "LevelStar3" for index 3

enum class ValueType { Int, String };

// One row of the key table. Item ownership and selected-item keys are named by the shop's data,
// not here.
struct KeyInfo {
  std::string_view key;
  ValueType type = ValueType::Int;
  int absentInt = 0;
  std::string_view absentString = "";
};

// The fixed keys, in the order above.
std::span<const KeyInfo> Table();

}  // namespace PrefKeys
