// Level selection from the stored progress, the level cycle past the authored
// levels, the environment every five wins, and what a loss leaves alone. Each
// play is a full opening of the game scene, as in the game.
#include "game/flow/event_controller.h"
#include "tests/game/flow/flow_world.h"

namespace {

class LevelProgressTest : public FlowWorld {};

TEST_F(LevelProgressTest, FreshInstallOpensLevelSceneZeroInOrder) {
  std::vector<LevelView*> loaded;
  EventController::OnLevelLoaded->Add([&](LevelView& view) { loaded.push_back(&view); });
  OpenGame();
  ASSERT_EQ(openedLevels, (std::vector<std::string>{"Level 0"}));
  EXPECT_FALSE(level().isRandom);
  EXPECT_EQ(LevelController::GetCurrentLevelIndex(), 0);
  EXPECT_EQ(EnvironmentController::GetCurrentIndex(), 0);
  EXPECT_EQ(LevelController::GetLevelStar(0), -1);
  EXPECT_EQ(LevelController::GetLevelStar(3), -1);
  // The level registered itself and its player before the first frame it could
  // be played in.
  ASSERT_TRUE(level().currentLevelView);
  EXPECT_EQ(level().currentLevelView->name(), "Level 0");
  PlayerView* player = hub().playerController->playerView.get();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player, level().currentLevelView->playerView.get());
  // The level's track went to the player's follower, which waits for Play.
  auto* follower = player->GetComponent<engine::SplineFollower>();
  EXPECT_EQ(follower->spline.get(), level().currentLevelView->roadSpline.get());
  EXPECT_FALSE(follower->isPlaying());
  EXPECT_EQ(loaded, (std::vector<LevelView*>{level().currentLevelView.get()}));
}

TEST_F(LevelProgressTest, WinsWalkTheAuthoredLevelsThenCycleAndMoveTheEnvironmentEveryFive) {
  struct Expect {
    const char* scene;
    bool random;
    int environment;  // shown in this opening
  };
  // Play k (0-based) follows k wins.
  const std::vector<Expect> plays = {
      {"Level 0", false, 0}, {"Level 1", false, 0}, {"Level 2", false, 0}, {"Level 3", false, 0},
      {"Level 4", false, 0}, {"Level 5", false, 1}, {"Level 6", false, 1}, {"Level 7", false, 1},
      {"Level 8", false, 1}, {"Level 9", false, 1}, {"Level 0", true, 2},  {"Level 1", true, 2},
      {"Level 2", true, 2},  {"Level 3", true, 2},  {"Level 4", true, 2},  {"Level 5", true, 0},
  };
  OpenGame();
  for (std::size_t k = 0; k < plays.size(); ++k) {
    SCOPED_TRACE("play " + std::to_string(k));
    ASSERT_FALSE(openedLevels.empty());
    EXPECT_EQ(openedLevels.back(), plays[k].scene);
    EXPECT_EQ(level().isRandom, plays[k].random);
    EXPECT_EQ(EnvironmentController::GetCurrentIndex(), plays[k].environment);
    EXPECT_EQ(LevelController::GetCurrentLevelIndex(), static_cast<int>(k));
    if (k + 1 == plays.size()) break;
    PlayOnce(/*win=*/true);
  }
}

TEST_F(LevelProgressTest, ProgressSurvivesARestartOfTheGame) {
  OpenGame();
  for (int i = 0; i < 10; ++i) PlayOnce(true);
  EXPECT_EQ(engine::Prefs::GetInt("Level"), 10);
  EXPECT_EQ(engine::Prefs::GetInt("PrefabLevelIndex"), 0);
  Restart();
  openedLevels.clear();
  RegisterScenes();
  OpenGame();
  EXPECT_EQ(openedLevels, (std::vector<std::string>{"Level 0"}));
  EXPECT_TRUE(level().isRandom);
  PlayOnce(true);
  EXPECT_EQ(openedLevels.back(), "Level 1");
  EXPECT_TRUE(level().isRandom);
}

TEST_F(LevelProgressTest, ALossChangesNoStoredKeyAndReopensTheSameLevel) {
  engine::Prefs::SetInt("Level", 4);
  engine::Prefs::SetInt("PrefabLevelIndex", 4);
  engine::Prefs::SetInt("Environment", 2);
  OpenGame();
  PlayOnce(/*win=*/false);
  EXPECT_EQ(engine::Prefs::GetInt("Level"), 4);
  EXPECT_EQ(engine::Prefs::GetInt("PrefabLevelIndex"), 4);
  EXPECT_EQ(engine::Prefs::GetInt("Environment"), 2);
  EXPECT_FALSE(engine::Prefs::HasKey("LevelStar4"));
  EXPECT_EQ(openedLevels, (std::vector<std::string>{"Level 4", "Level 4"}));
  EXPECT_FALSE(level().win);
}

TEST_F(LevelProgressTest, DebugLevelOpensItsSceneButIsRandomFollowsTheStoredIndex) {
  debugLevel = 3;
  engine::Prefs::SetInt("Level", 12);
  engine::Prefs::SetInt("PrefabLevelIndex", 2);
  OpenGame();
  EXPECT_EQ(openedLevels, (std::vector<std::string>{"Level 3"}));
  EXPECT_TRUE(level().isRandom);
}

TEST_F(LevelProgressTest, ACycleIndexOutsideTheAuthoredLevelsFallsBackToTheFirst) {
  // E.g. stored by a build that had more levels.
  engine::Prefs::SetInt("Level", 30);
  engine::Prefs::SetInt("PrefabLevelIndex", 14);
  OpenGame();
  EXPECT_EQ(openedLevels, (std::vector<std::string>{"Level 0"}));
  EXPECT_TRUE(log().ContainsSubstring("stored PrefabLevelIndex 14 is outside 0..9"));
}

}  // namespace
