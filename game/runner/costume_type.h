// The nine outfit slots of a character. Stored as a 32-bit integer; the numbers are fixed.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class CostumeType : std::int32_t {
  VAR1 = 0,
  VAR2 = 1,
  VAR3 = 2,
  VAR4 = 3,
  VAR5 = 4,
  VAR6 = 5,
  VAR7 = 6,
  VAR8 = 7,
  VAR9 = 8,
};

inline constexpr int kCostumeSlotCount = 9;

// "VAR1" ... "VAR9" to the slot; empty for anything else.
inline std::optional<CostumeType> CostumeTypeFromName(std::string_view name) {
  if (name.size() != 4 || name.substr(0, 3) != "VAR" || name[3] < '1' || name[3] > '9')
    return std::nullopt;
  return static_cast<CostumeType>(name[3] - '1');
}
