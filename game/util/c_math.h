// Number helpers of the kit: signed angles on the ground plane, percentages, and the short
// number and rank texts shown to the player.
#pragma once

#include <string>

#include "platform/core/math.h"

class CMath final {
public:
  // Degrees between two vectors (0 when either is too short to have a direction); negative when
  // angel2 lies clockwise of angle1 seen from above.
  static float GetAngle(const engine::Vector3& angle1, const engine::Vector3& angel2);

  static float GetPercentage(float number);                  // 100 / number
  static int GetPercentage(int value, int percentageValue);  // integer division, toward zero

  // Below 10000 grouped by thousands ("9,999"); below 100000 thousands with at most one decimal
  // and "K" ("12.3K"); above that the thousands are shortened again, so 12345678 reads "12.3KK".
  static std::string FormatNumberWithK(double num);
  // "1st", "2nd", "3rd"; every other index takes "th" (so 21 reads "21th").
  static std::string GetIndexPostFix(int index);
};
