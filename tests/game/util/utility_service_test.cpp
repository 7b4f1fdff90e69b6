// Elapsed local time measured on the engine's clock, and the radius clamps.
#include "game/util/utility_service.h"

#include "support/test_world.h"

namespace {

class UtilityServiceTest : public engine::testing::TestWorld {};

TEST_F(UtilityServiceTest, GetAbsTimeDifferenceCountsFractionsEitherWay) {
  now = {2026, 12, 23, 12, 0, 0, 500};
  const engine::DateTime before{2026, 12, 23, 11, 58, 30, 0};  // 90.5 s earlier
  const engine::DateTime after{2026, 12, 23, 12, 1, 31, 0};    // 90.5 s later
  EXPECT_DOUBLE_EQ(UtilityService::GetAbsTimeDifference(before), 90.5);
  EXPECT_DOUBLE_EQ(UtilityService::GetAbsTimeDifference(after), 90.5);
  // Across midnight and a month end the calendar still counts plain seconds.
  now = {2027, 1, 1, 0, 0, 30, 0};
  EXPECT_DOUBLE_EQ(UtilityService::GetAbsTimeDifference({2026, 12, 31, 23, 59, 0, 0}), 90.0);
}

TEST_F(UtilityServiceTest, ClampRadiusPullsBackOnTheFlatDistanceAndMoveAroundFollowsDepth) {
  const engine::Vector3 centre{1, 1, 0};
  // Inside (the flat distance ignores z): unchanged.
  EXPECT_EQ(UtilityService::ClampRadius({2, 1, 50}, centre, 2), (engine::Vector3{2, 1, 50}));
  // Outside: 4 units along x pulled to 2, z scaled by the same factor.
  EXPECT_EQ(UtilityService::ClampRadius({5, 1, 8}, centre, 2), (engine::Vector3{3, 1, 4}));

  const engine::Vector3 p = UtilityService::MoveAround({4, 5, 0}, centre, {2.5f, 0, 3});
  EXPECT_NEAR(p.x, 2.5f, 1e-5f);  // (3, 4) from the centre is 5 long: halved
  EXPECT_NEAR(p.y, 3.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);  // no depth in the direction
  const engine::Vector3 deep = UtilityService::MoveAround({1, 1, -4}, centre, {2, 0, 3});
  EXPECT_NEAR(deep.z, -3.0f, 1e-5f);
  // At the centre itself there is no direction: z stays the centre's.
  EXPECT_EQ(UtilityService::MoveAround(centre, centre, {2, 0, 3}).z, 0.0f);
}

}  // namespace
