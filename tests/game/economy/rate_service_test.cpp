// The rating prompt: when it is due, what pressing rate or close tells analytics and the store,
// and the prompt's showing and closing.
#include "game/economy/rate_service.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/flow/level_controller.h"
#include "game/services/analytics_service.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

using namespace engine;

namespace {

// Builds a `RateService` with its canvas, panel and box by hand, and records what it reports to
// analytics. Tests steer it through the stored level index and the world's clock, ask whether the
// prompt is due, then show and close it by running frames. Asking matters beyond its answer: it
// can store a time stamp or set the level reason that later reports carry.
class RateServiceTest : public engine::testing::TestWorld {
protected:
  RateServiceTest() {
    // Stays in scope until the constructor ends, so every field below is assigned while it is
    // alive.
    DeferredWake wake;
    GameObject& root = GameObject::Create("Rate Service");
    rate = &root.AddComponent<RateService>();
    Canvas& canvas =
        Canvas::Create("Rate Canvas", RenderMode::ScreenSpaceOverlay, &root.transform());
    rate->canvas = &canvas;
    rate->panel =
        &RectTransform::Create("Panel", &canvas.transform()).gameObject().AddComponent<Image>();
    rate->popUpBox = &RectTransform::Create("Box", &canvas.transform()).gameObject();
    rate->afterNumOFLevelShowRateUs = 3;
    // Starts hidden, so a canvas found active later was switched on by `ShowRatingPopUp`.
    canvas.gameObject().SetActive(false);
    AnalyticsService::onReport->Add([this](const std::string& name, const AnalyticsPayload& p) {
      // The name is checked first because `at` and `std::get` throw when a payload lacks these
      // keys or holds other types.
      if (name == "rate_us")
        reports.emplace_back(std::get<std::string>(p.at("show_reason")),
                             std::get<int>(p.at("rate_result")));
    });
  }
  static void AtLevel(int index) { Prefs::SetInt(LevelController::LEVEL_KEY, index); }
  static std::string Stamp() { return Prefs::GetString(RateService::DAILY_RATE_TIME, ""); }

  RateService* rate = nullptr;
  std::vector<std::pair<std::string, int>> reports;
};

// The range covers index 4, which is otherwise due by level, and index 1, which otherwise stores a
// stamp, so the rated flag must win over both triggers.
TEST_F(RateServiceTest, OnceRatedThePromptIsNeverDueAndNothingIsStored) {
  RateService::SetFlagToRate();
  for (int level = 0; level < 8; ++level) {
    AtLevel(level);
    EXPECT_FALSE(rate->IsToShowDailyRating()) << level;
  }
  EXPECT_FALSE(Prefs::HasKey(RateService::DAILY_RATE_TIME));
}

TEST_F(RateServiceTest, TheTriggerLevelIsDueEveryTimeWithoutStamping) {
  AtLevel(4);
  EXPECT_TRUE(rate->IsToShowDailyRating());
  EXPECT_TRUE(rate->IsToShowDailyRating());
  EXPECT_TRUE(rate->isLevelRateShowing);
  EXPECT_EQ(Stamp(), "");
}

TEST_F(RateServiceTest, TheTimeTriggerStampsFirstThenCountsSecondsInDebugAndHoursOtherwise) {
  AtLevel(1);
  EXPECT_FALSE(rate->IsToShowDailyRating());
  EXPECT_EQ(Stamp(), "2026_12_23_12_0_0");
  // Three days are 3 * 86400 = 259200 seconds, so this is 259199 after the stamp; the next clock
  // value reaches the limit exactly and is already due.
  now = {2026, 12, 26, 11, 59, 59};  // one second short of 72 hours
  rate->debug = true;
  EXPECT_FALSE(rate->IsToShowDailyRating());
  now = {2026, 12, 26, 12, 0, 0};
  EXPECT_TRUE(rate->IsToShowDailyRating());
  rate->debug = false;
  EXPECT_FALSE(rate->IsToShowDailyRating());  // 72 hours are far short of 259200 hours
  // The stamp is still the first one: neither a due answer nor a refusal moves it.
  EXPECT_EQ(Stamp(), "2026_12_23_12_0_0");
  EXPECT_FALSE(rate->isLevelRateShowing);
}

TEST_F(RateServiceTest, RateAndCloseReportTheReasonTheFlagAndTheStoreLink) {
  // Time-triggered, closed without rating.
  rate->ShowRatingPopUp();
  EXPECT_TRUE(rate->canvas->gameObject().activeSelf());
  EXPECT_FALSE(rate->isOpen);
  RunFor(0.25);
  EXPECT_TRUE(rate->isOpen);
  rate->Close();
  RunFor(0.5);
  EXPECT_FALSE(rate->isOpen);
  EXPECT_FALSE(rate->canvas->gameObject().activeSelf());
  // Closing must leave the flag unset, or the level check below could not be due.
  EXPECT_FALSE(RateService::IsAlreadyRated());

  // Level-triggered, rated: the level reason stays for the object's life.
  AtLevel(4);
  // This call also sets the level reason; without it the next reports would still say "daily
  // rate".
  ASSERT_TRUE(rate->IsToShowDailyRating());
  rate->ShowRatingPopUp();
  RunFor(0.5);
  rate->Rate();
  RunFor(0.5);
  rate->Close();
  // `Rate` reports 5 and `Close` reports 0 even after a rating, so the second showing yields two
  // entries.
  EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{
                         {"daily rate", 0}, {"4th level finished", 5}, {"4th level finished", 0}}));
  EXPECT_TRUE(RateService::IsAlreadyRated());
  EXPECT_EQ(RateService::GetURL(), "market://details?id=" + Application::identifier());
  EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{RateService::GetURL()});
}

}  // namespace
