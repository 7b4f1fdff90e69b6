// The result screen: what it shows when it comes on, and where each of its actions leads.
#include "tests/game/ui/game_shell_world.h"

namespace {

// Brings up the result screen with ShowResult and reads back its labels, stars, coins, ad requests
// and reloads. Its contents are set as it comes on, so tests store preferences first and switch
// the panel off before showing another result. The constructor opens the scene once, so a reload
// shows as gameBuilds going from 1 to 2.
class UIGameOverTest : public GameShellWorld {
protected:
  UIGameOverTest() { OpenAndSettle(); }
  // Counts the star objects that are on, which can lag behind starNumber while they light one by
  // one.
  int litStars() const {
    int n = 0;
    for (const engine::GameObject* s : stars) n += s->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(UIGameOverTest, AWinShowsOnlyTheWinLabelAndButtonALossOnlyTheFailOnes) {
  // The second win checks that what the loss switched on is switched off again.
  for (const bool win : {true, false, true}) {
    gameOverPanel->SetActive(false);
    ShowResult(win);
    EXPECT_EQ(winLabel->activeSelf(), win) << win;
    EXPECT_EQ(winButton->activeSelf(), win) << win;
    EXPECT_EQ(failLabel->activeSelf(), !win) << win;
    EXPECT_EQ(failButton->activeSelf(), !win) << win;
  }
  EXPECT_EQ(UIGameOver::Instance->get(), gameOver);
}

TEST_F(UIGameOverTest, ShowsTheNumberOfTheLevelJustPlayed) {
  ShowResult(true);
  EXPECT_EQ(levelText->text, "LEVEL 1");  // index 0, nothing stored yet
  gameOverPanel->SetActive(false);
  // The stored level is an index from zero, so 6 reads as LEVEL 7.
  engine::Prefs::SetInt(LevelController::LEVEL_KEY, 6);
  ShowResult(false);
  EXPECT_EQ(levelText->text, "LEVEL 7");
}

TEST_F(UIGameOverTest, WithoutAStoredStarCountNoStarLights) {
  ShowResult(true);
  // A negative number marks that nothing is stored.
  EXPECT_LT(gameOver->starNumber, 0);
  RunFor(1.0);
  EXPECT_EQ(litStars(), 0);
}

TEST_F(UIGameOverTest, AStoredCountOfThreeLightsTheStarsAFifthOfASecondApart) {
  engine::Prefs::SetInt(LevelController::LEVEL_KEY, 2);
  // The star count is stored per level, under the key followed by the level index, here the 2 set
  // above.
  engine::Prefs::SetInt(LevelController::LEVEL_STAR_KEY + "2", 3);
  ShowResult(true);
  EXPECT_EQ(gameOver->starNumber, 3);
  EXPECT_EQ(litStars(), 1);  // the first at once
  // Stars are due at 0, 0.2 and 0.4 s. The readings fall at 0.15, 0.25 and 0.45 s, so each lies
  // clear of a change.
  RunFor(0.15);
  EXPECT_EQ(litStars(), 1);
  RunFor(0.1);
  EXPECT_EQ(litStars(), 2);
  RunFor(0.2);
  EXPECT_EQ(litStars(), 3);
}

TEST_F(UIGameOverTest, AStoredCountAboveTheStarsLightsEveryStarOnce) {
  // Seven is more than the three stars there are, so lighting has to end with the last star and
  // not with the count.
  engine::Prefs::SetInt(LevelController::LEVEL_STAR_KEY + "0", 7);
  ShowResult(true);
  RunFor(2.0);
  EXPECT_EQ(litStars(), 3);
}

TEST_F(UIGameOverTest, CollectShowsTheCoinEffectWithTheBonusSound) {
  ShowResult(true);
  gameOver->Collect();
  EXPECT_TRUE(coinEffect->activeSelf());
  EXPECT_TRUE(bonusSound->isPlaying());
}

TEST_F(UIGameOverTest, CollectingCreditsAHundredCoinsOnceThenReloadsBehindTheLoadingScreen) {
  ShowResult(true);
  const int before = coins();
  gameOver->OnCollectCoins();
  EXPECT_EQ(coins(), before + 100);
  EXPECT_TRUE(nav().isLoading);
  EXPECT_TRUE(loadingCanvas->activeSelf());
  gameOver->OnCollectCoins();  // a second tap while the reload fades in
  EXPECT_EQ(coins(), before + 100);
  // The coins are credited at once but the scene is still the first one; this gap is where a
  // second tap can land.
  EXPECT_EQ(gameBuilds, 1);
  RunFor(0.7);
  EXPECT_EQ(gameBuilds, 2);
}

TEST_F(UIGameOverTest, DecliningStartsTheReloadAndAsksForAFullScreenAd) {
  ShowResult(false);
  gameOver->NoThanks();
  ASSERT_EQ(adRequests(), std::vector<std::string>{"check_full_screen_ad"});
  EXPECT_TRUE(nav().isLoading);
  RunFor(0.7);
  EXPECT_EQ(gameBuilds, 2);
}

TEST_F(UIGameOverTest, TheVideoRevivalReloadsOnlyWhenTheVideoHasEnded) {
  ShowResult(false);
  engine::AdNetwork::Current().videoOutcome = engine::AdNetwork::VideoOutcome::Skipped;
  // Sixty frames are one second, so the video is still running at 0.9 s and over at 1.1 s.
  engine::AdNetwork::Current().videoFrames = 60;
  gameOver->WatchAdAndRevive();
  ASSERT_EQ(adRequests(), std::vector<std::string>{"show_video"});
  RunFor(0.9);
  EXPECT_EQ(gameBuilds, 1);
  EXPECT_FALSE(nav().isLoading);
  RunFor(0.2);  // the video has ended: watched or not, the scene reloads
  EXPECT_TRUE(nav().isLoading);
  RunFor(0.7);
  EXPECT_EQ(gameBuilds, 2);
}

TEST_F(UIGameOverTest, TheDeclineButtonComesBackAfterThreeSeconds) {
  engine::GameObject& noThanks =
      engine::GameObject::Create("NoThanks", &gameOverPanel->transform());
  gameOver->noThanks = &noThanks;
  ShowResult(false);
  // The coroutine runs to its first wait inside this call, so the button is hidden without a frame
  // in between. The readings at 2.9 and 3.1 s then enclose the three seconds.
  gameOver->StartCoroutine(gameOver->IE_ShowNoThanksButton());
  EXPECT_FALSE(noThanks.activeSelf());
  RunFor(2.9);
  EXPECT_FALSE(noThanks.activeSelf());
  RunFor(0.2);
  EXPECT_TRUE(noThanks.activeSelf());
}

}  // namespace
