// The number texts the player reads, the signed ground-plane angle and the percentage helpers.
#include "game/util/c_math.h"

#include <gtest/gtest.h>

#include "game/util/colors.h"

namespace {

// Up to 9,999 the whole number is shown with commas. K counts thousands and runs past a million:
// 1,234,567 is 1,234.567 thousand, rounded to 1,235K. At 12,345,678 the unit is KK, millions,
// giving 12.3KK.
TEST(CMathTest, FormatNumberWithKGroupsSmallNumbersAndShortensLargeOnes) {
  const struct {
    double num;
    const char* text;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {9999, "9,999"},
      {9999.4, "9,999"},
      {-1234, "-1,234"},
      {10000, "10K"},
      {12340, "12.3K"},
      {12350.5, "12.4K"},
      {99999, "100K"},
      {100000, "100K"},
      {123456, "123K"},
      {999999, "1,000K"},
      {1234567, "1,235K"},
      {12345678, "12.3KK"},
      {100000000, "100KK"},
  };
  for (const auto& c : cases) EXPECT_EQ(CMath::FormatNumberWithK(c.num), c.text) << c.num;
}

TEST(CMathTest, GetIndexPostFixNamesTheFirstThreeAndGivesThEverywhereElse) {
  const struct {
    int index;
    const char* text;
  } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},     {0, "0th"},
               {11, "11th"}, {21, "21th"}, {22, "22th"}, {103, "103th"}, {-1, "-1th"}};
  for (const auto& c : cases) EXPECT_EQ(CMath::GetIndexPostFix(c.index), c.text) << c.index;
}

TEST(CMathTest, GetAngleIsSignedByTurnAndZeroForAVectorWithoutLength) {
  const engine::Vector3 forward{0, 0, 1};
  EXPECT_NEAR(CMath::GetAngle(forward, {1, 0, 0}), 90.0f, 1e-3f);
  EXPECT_NEAR(CMath::GetAngle(forward, {-1, 0, 0}), -90.0f, 1e-3f);
  EXPECT_NEAR(CMath::GetAngle(forward, {1, 0, 1}), 45.0f, 1e-3f);
  // Opposite directions have no shorter side to turn to, so the sign is a convention: +180, not
  // -180.
  EXPECT_NEAR(CMath::GetAngle(forward, {0, 0, -1}), 180.0f, 1e-3f);
  // Compared exactly: dividing by the zero length would give NaN, which equals nothing and would
  // fail here.
  EXPECT_EQ(CMath::GetAngle(forward, {0, 0, 0}), 0.0f);
}

TEST(CMathTest, PercentagesAndColoursFromDesignerValues) {
  EXPECT_FLOAT_EQ(CMath::GetPercentage(4.0f), 25.0f);
  EXPECT_EQ(CMath::GetPercentage(7, 50), 3);  // integer division cuts the half off
  // -350 / 100 is -3.5, cut toward zero; rounding down would give -4.
  EXPECT_EQ(CMath::GetPercentage(-7, 50), -3);
  // Channels come in as 0 to 255 and are scaled to 0 to 1: 51 / 255 = 0.2 and 102 / 255 = 0.4.
  const engine::Color c = Colors::RGBA(255, 0, 51, 102);
  EXPECT_NEAR(c.r, 1.0f, 1e-6f);
  EXPECT_NEAR(c.g, 0.0f, 1e-6f);
  EXPECT_NEAR(c.b, 0.2f, 1e-6f);
  EXPECT_NEAR(c.a, 0.4f, 1e-6f);
  EXPECT_EQ(Colors::RGB(0, 255, 0), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(Colors::Alpha({0.5f, 0.5f, 0.5f, 1}, 0), (engine::Color{0.5f, 0.5f, 0.5f, 0}));
}

}  // namespace
