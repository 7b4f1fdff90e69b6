// The offer timers on an injected local clock, and the flags they keep in the store.
#include "game/economy/incentive_service.h"

#include "game/ui/score_manager.h"
#include "support/test_world.h"

namespace {

// Moves the injected clock `now` by hand and asks the service whether an offer is due, then reads
// the stamps and flags back from Prefs. Cases that need an earlier time stamp save it first and
// move the clock afterwards.
class IncentiveServiceTest : public engine::testing::TestWorld {
protected:
  IncentiveService& service =
      engine::GameObject::Create("Incentives").AddComponent<IncentiveService>();
};

TEST_F(IncentiveServiceTest, TheDailyOfferStampsOnFirstAskAndIsDueSixHoursLater) {
  now = {2026, 3, 7, 9, 5, 0};
  EXPECT_FALSE(service.IsToShowDailyOffer());
  // The fields run from year to second, joined by underscores and without leading zeros.
  EXPECT_EQ(engine::Prefs::GetString("DAILY_OFFER_TIME"), "2026_3_7_9_5_0");

  now = {2026, 3, 7, 15, 4, 0};  // 5 h 59 min
  EXPECT_FALSE(service.IsToShowDailyOffer());
  // The limit is inclusive: exactly six hours is already due.
  now = {2026, 3, 7, 15, 5, 0};  // 6 h exactly
  EXPECT_TRUE(service.IsToShowDailyOffer());
  // Asking does not move the stamp.
  EXPECT_EQ(engine::Prefs::GetString("DAILY_OFFER_TIME"), "2026_3_7_9_5_0");
}

TEST_F(IncentiveServiceTest, AStampFromNewYearsEveIsReadAcrossTheYear) {
  now = {2026, 12, 31, 23, 30, 0};
  IncentiveService::SaveCurrentTime("DAILY_OFFER_TIME");
  EXPECT_EQ(engine::Prefs::GetString("DAILY_OFFER_TIME"), "2026_12_31_23_30_0");
  // From 23:30 to 5:29 is 5 h 59 min, although year, month, day and hour all change; one minute
  // later the six hours are full.
  now = {2027, 1, 1, 5, 29, 0};
  EXPECT_FALSE(service.IsToShowDailyOffer());
  now = {2027, 1, 1, 5, 30, 0};
  EXPECT_TRUE(service.IsToShowDailyOffer());
  const auto read = service.GetTime("2026_12_31_23_30_0");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, (engine::DateTime{2026, 12, 31, 23, 30, 0}));
}

TEST_F(IncentiveServiceTest, AnUnreadableStampCountsAsLongAgoAndAClockSetBackAsNotYet) {
  // Month 13 makes the stamp unreadable; the offer then counts as due and the text is logged.
  engine::Prefs::SetString("DAILY_OFFER_TIME", "2026_13_1_0_0_0");
  EXPECT_TRUE(service.IsToShowDailyOffer());
  EXPECT_TRUE(log().ContainsSubstring("2026_13_1_0_0_0"));

  now = {2026, 3, 7, 9, 0, 0};
  IncentiveService::SaveCurrentTime("DAILY_OFFER_TIME");
  // The elapsed time is now minus 24 hours, which is below six hours and so not due.
  now = {2026, 3, 6, 9, 0, 0};
  EXPECT_FALSE(service.IsToShowDailyOffer());
}

TEST_F(IncentiveServiceTest, FlagsPersistAcrossARestart) {
  EXPECT_TRUE(service.IsToShowFirstTimeOffer());
  EXPECT_FALSE(IncentiveService::IsFBLiked());
  IncentiveService::SetFlagToFirstTimeOffer();
  IncentiveService::SetFlagToFBLiked();
  Restart();
  // A new component stands in the restarted world, so its answers can come only from the stored
  // flags.
  IncentiveService& again =
      engine::GameObject::Create("Incentives").AddComponent<IncentiveService>();
  EXPECT_FALSE(again.IsToShowFirstTimeOffer());
  EXPECT_TRUE(IncentiveService::IsFBLiked());
  // Only exactly 1 counts as liked.
  engine::Prefs::SetInt("incentive_is_liked", 2);
  EXPECT_FALSE(IncentiveService::IsFBLiked());
}

TEST_F(IncentiveServiceTest, StartPositionsAlternateFromTheLeftAndStarsFollowTheScore) {
  // Each call switches sides, so these three calls depend on their order.
  EXPECT_EQ(service.GetInitPosition().x, -400.0f);
  EXPECT_EQ(service.GetInitPosition().x, 400.0f);
  EXPECT_EQ(service.GetInitPosition().x, -400.0f);

  // 0, 10 and 30 give a star while 5 and 25 do not, which fits multiples of ten with zero
  // included.
  const std::pair<int, bool> cases[] = {{0, true}, {10, true}, {5, false}, {25, false}, {30, true}};
  for (const auto& [score, star] : cases) {
    ScoreManager::score = score;
    EXPECT_EQ(IncentiveService::IsToGiveStar(), star) << score;
  }
}

}  // namespace
