// Rounding follows the display formats the texts were designed with: halves away from zero.
#include "game/util/c_math.h"

#include <cmath>
#include <cstdlib>

namespace {

// An integer with "," between groups of three digits.
std::string Grouped(long long value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string text;
  if (value < 0) text.push_back('-');
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(digits[i]);
  }
  return text;
}

// At most one decimal, none when it would be 0.
std::string OneDecimal(double value) {
  const long long tenths = std::llround(value * 10.0);
  const long long whole = std::llabs(tenths) / 10, fraction = std::llabs(tenths) % 10;
  std::string text = (tenths < 0 ? "-" : "") + std::to_string(whole);
  if (fraction != 0) text += "." + std::to_string(fraction);
  return text;
}

}  // namespace

float CMath::GetAngle(const engine::Vector3& angle1, const engine::Vector3& angel2) {
  const float angle = engine::AngleBetween(angle1, angel2);
  return angle1.z * angel2.x - angle1.x * angel2.z < 0.0f ? -angle : angle;
}

float CMath::GetPercentage(float number) {
  return 100.0f / number;
}

int CMath::GetPercentage(int value, int percentageValue) {
  return value * percentageValue / 100;
}

std::string CMath::FormatNumberWithK(double num) {
  if (num >= 100000) return FormatNumberWithK(num / 1000) + "K";
  if (num >= 10000) return OneDecimal(num / 1000) + "K";
  return Grouped(std::llround(num));
}

std::string CMath::GetIndexPostFix(int index) {
  switch (index) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    default:
      return std::to_string(index) + "th";
  }
}
