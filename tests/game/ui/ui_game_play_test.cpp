// The play screen: the play flag on its first frame, the banner, the counters.
#include "game/ui/ui_game_play.h"

#include "platform/ui/image.h"
#include "tests/game/ui/game_shell_world.h"

namespace {

// Puts a UIGamePlay on the play panel and follows it from being switched on to its first frame.
// The component, its counter and its health bar are added while the scene is built; the ad
// requests made by then are cleared, so tests see only their own. Switching the panel on publishes
// the instance and fills the counter at once, while the play flag and the banner request wait for
// the first step.
class UIGamePlayTest : public GameShellWorld {
protected:
  UIGamePlay* screen = nullptr;
  engine::Text* counter = nullptr;
  engine::Image* hpFill = nullptr;

  UIGamePlayTest() {
    extraScene = [this] {
      screen = &gamePlayPanel->AddComponent<UIGamePlay>();
      counter = &engine::GameObject::Create("Enemies", &gamePlayPanel->transform())
                     .AddComponent<engine::Text>();
      hpFill = &engine::GameObject::Create("Hp", &gamePlayPanel->transform())
                    .AddComponent<engine::Image>();
      screen->enemyRemaining = counter;
      screen->playerHpFill = hpFill;
    };
    OpenAndSettle();
    engine::AdNetwork::Current().ClearRequests();
  }
};

TEST_F(UIGamePlayTest, BeforeItsFirstFrameItMarksThePlayAsRunningAndHidesTheBanner) {
  gamePlayPanel->SetActive(true);
  EXPECT_EQ(UIGamePlay::Instance->get(), screen);
  EXPECT_EQ(counter->text, "0/0");
  EXPECT_FALSE(GlobalData::isInGamePlay);  // not yet: its first frame has not come
  EXPECT_TRUE(adRequests().empty());
  Step();
  EXPECT_TRUE(GlobalData::isInGamePlay);
  EXPECT_EQ(adRequests(), std::vector<std::string>{"hide_banner"});
}

TEST_F(UIGamePlayTest, SwitchedOnAgainItRepublishesAndRefreshesTheCounter) {
  gamePlayPanel->SetActive(true);
  Step();
  gamePlayPanel->SetActive(false);
  // Cleared by hand, so that finding the screen again proves the second switch-on published it.
  UIGamePlay::Instance = nullptr;
  level().currentKilledEnemies = 2;
  level().totalEnemies = 5;
  gamePlayPanel->SetActive(true);
  EXPECT_EQ(UIGamePlay::Instance->get(), screen);
  EXPECT_EQ(counter->text, "2/5");
}

TEST_F(UIGamePlayTest, TheHealthBarFillsByHundredthsWithinItsEnds) {
  // The fill is health over 100, held between 0 and 1: 50 gives 0.5, 150 stays at 1 and -5 at 0.
  const std::pair<int, float> cases[] = {
      {150, 1.0f}, {100, 1.0f}, {50, 0.5f}, {0, 0.0f}, {-5, 0.0f}};
  for (const auto& [hp, fill] : cases) {
    screen->UpdateHp(hp);
    EXPECT_FLOAT_EQ(hpFill->fillAmount, fill) << hp;
  }
}

TEST_F(UIGamePlayTest, ItLetsItsPageGoAtOnceAndGoToGameOverOnlyClicks) {
  gamePlayPanel->SetActive(true);
  Step();
  bool finished = false;
  // The callback is answered before the call returns, so no step is needed before reading the
  // flag.
  screen->OnUIDisabling([&](bool ok) { finished = ok; });
  EXPECT_TRUE(finished);

  buttonSound->Stop();
  screen->GoToGameOver();
  EXPECT_TRUE(buttonSound->isPlaying());
  EXPECT_TRUE(gamePlayPanel->activeSelf());
  EXPECT_FALSE(gameOverPanel->activeSelf());
}

}  // namespace
