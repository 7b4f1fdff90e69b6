// One play from the menu to its result: the flags, the panels, the sounds, the
// reports and the order in which the result screen and the level advance
// happen.
#include "game/flow/event_controller.h"
#include "platform/services/publisher_sdk.h"
#include "tests/game/flow/flow_world.h"

namespace {

// Stands in for the result screen: reads what it shows the moment its panel
// opens.
class ResultProbe final : public engine::Behaviour {
public:
  static inline int shownLevelIndex = -1;
  static inline bool shownWin = false;
  static inline int opened = 0;
  void OnEnable() override {
    ++opened;
    shownLevelIndex = LevelController::GetCurrentLevelIndex();
    shownWin = Controller::self->get()->levelController->win;
  }
};

class GameFlowTest : public FlowWorld {
protected:
  GameFlowTest() {
    ResultProbe::shownLevelIndex = -1;
    ResultProbe::opened = 0;
    extraGameScene = [this](engine::Scene&) { gameOverPanel->AddComponent<ResultProbe>(); };
    AnalyticsService::onReport->Add([this](const std::string& name, const AnalyticsPayload& p) {
      if (name == "level_finish") finishes.push_back(p);
    });
    EventController::OnGameFinished->Add([this](bool win) { finished.push_back(win); });
  }
  std::vector<AnalyticsPayload> finishes;
  std::vector<bool> finished;
};

TEST_F(GameFlowTest, OpeningTheGameSceneClearsTheFlagsOfTheLastPlayAndStartsTheMenuMusic) {
  GlobalData::isInGamePlay = false;
  GlobalData::isGameOver = true;  // as a finished play leaves them
  OpenGame();
  EXPECT_FALSE(GlobalData::isInGamePlay);
  EXPECT_FALSE(GlobalData::isGameOver);
  EXPECT_TRUE(menuMusic->isPlaying());
  EXPECT_TRUE(menuPanel->activeSelf());
  EXPECT_FALSE(gamePlayPanel->activeSelf());
  EXPECT_FALSE(gameOverPanel->activeSelf());
}

TEST_F(GameFlowTest, DoPlayHidesTheMenuStartsTheRideAndReportsTheStartOnce) {
  OpenGame();
  PlayerView* player = hub().playerController->playerView.get();
  ASSERT_NE(player, nullptr);
  engine::SplineFollower* follower = player->GetComponent<engine::SplineFollower>();
  ASSERT_NE(follower, nullptr);
  EXPECT_FALSE(follower->isPlaying());

  hub().gameController->DoPlay();
  EXPECT_FALSE(menuPanel->activeSelf());
  EXPECT_TRUE(gamePlayPanel->activeSelf());
  EXPECT_TRUE(follower->isPlaying());
  EXPECT_TRUE(
      log().Contains("analytics_service: LevelStart: levelName: 0 "
                     "level_random: False count 1"));

  // The play panel marks the play as running; from then on Play does nothing.
  GlobalData::isInGamePlay = true;
  hub().gameController->DoPlay();
  EXPECT_EQ(engine::Prefs::GetInt("level_count"), 1);
}

TEST_F(GameFlowTest, OnHideMenuMarksThePlayAsRunningAndRaisesGameStart) {
  OpenGame();
  int started = 0;
  EventController::OnGameStart->Add([&] { ++started; });
  hub().uiController->OnHideMenu();
  EXPECT_TRUE(GlobalData::isInGamePlay);
  EXPECT_FALSE(menuPanel->activeSelf());
  EXPECT_TRUE(gamePlayPanel->activeSelf());
  EXPECT_EQ(started, 1);
}

TEST_F(GameFlowTest, AWinEndsThePlayOnceShowsTheLevelJustPlayedThenAdvances) {
  OpenGame();
  GameController& game = *hub().gameController;
  game.DoPlay();
  GlobalData::isInGamePlay = true;
  Step();

  game.DoGameOver(true, false);
  EXPECT_TRUE(winSound->isPlaying());
  EXPECT_FALSE(lostSound->isPlaying());
  EXPECT_FALSE(GlobalData::isInGamePlay);
  EXPECT_TRUE(GlobalData::isGameOver);
  EXPECT_TRUE(level().win);
  EXPECT_FALSE(gamePlayPanel->activeSelf());
  EXPECT_TRUE(gameOverPanel->activeSelf());
  EXPECT_EQ(ResultProbe::shownLevelIndex,
            0);  // the screen shows level 1, the one just won
  EXPECT_TRUE(ResultProbe::shownWin);
  EXPECT_EQ(LevelController::GetCurrentLevelIndex(), 1);
  EXPECT_EQ(finished, (std::vector<bool>{true}));

  // A second end of the same play is refused: no sound, no report, no second
  // advance.
  winSound->Stop();
  game.DoGameOver(true, false);
  EXPECT_FALSE(winSound->isPlaying());
  EXPECT_EQ(finishes.size(), 1u);
  EXPECT_EQ(LevelController::GetCurrentLevelIndex(), 1);
  EXPECT_EQ(finished.size(), 1u);
  EXPECT_EQ(ResultProbe::opened, 1);

  // Forced, it ends again.
  game.DoGameOver(true, true);
  EXPECT_TRUE(winSound->isPlaying());
  EXPECT_EQ(LevelController::GetCurrentLevelIndex(), 2);
  EXPECT_EQ(finished.size(), 2u);

  // The flags stay (false, true) until the reloaded game scene resets them.
  game.DoReplay();
  EXPECT_TRUE(GlobalData::isGameOver);
  Step(3);
  EXPECT_FALSE(GlobalData::isGameOver);
  EXPECT_FALSE(GlobalData::isInGamePlay);
}

TEST_F(GameFlowTest, ALossPlaysTheLostSoundAndReportsTheFailureForTheSameLevel) {
  engine::Prefs::SetInt("Level", 3);
  engine::Prefs::SetInt("PrefabLevelIndex", 3);
  OpenGame();
  hub().gameController->DoPlay();
  hub().gameController->DoGameOver(false, false);
  EXPECT_TRUE(lostSound->isPlaying());
  EXPECT_FALSE(winSound->isPlaying());
  EXPECT_FALSE(level().win);
  EXPECT_FALSE(ResultProbe::shownWin);
  EXPECT_EQ(LevelController::GetCurrentLevelIndex(), 3);
  EXPECT_EQ(finished, (std::vector<bool>{false}));
  const auto& calls = engine::PublisherSdk::Current().calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].kind, engine::PublisherSdk::CallKind::LevelStarted);
  EXPECT_EQ(calls.back().kind, engine::PublisherSdk::CallKind::LevelFailed);
  EXPECT_EQ(calls.back().level, 3);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(std::get<std::string>(finishes[0].at("result")), "lose");
}

TEST_F(GameFlowTest, TheFinishReportCountsWholeSecondsSinceDoPlay) {
  struct Case {
    engine::DateTime end;
    int seconds;
  };
  // The play starts at 12:00:00.400 each time.
  const std::vector<Case> cases = {
      {{2026, 12, 23, 12, 0, 13, 300}, 12},   // 12.9 s
      {{2026, 12, 23, 12, 0, 0, 900}, 0},     // half a second
      {{2026, 12, 23, 12, 1, 0, 400}, 60},    // exactly a minute
      {{2026, 12, 23, 11, 59, 50, 400}, 10},  // clock set back: absolute value
      {{2026, 12, 24, 0, 0, 5, 400}, 43205},  // over midnight
  };
  OpenGame();
  for (const Case& c : cases) {
    now = {2026, 12, 23, 12, 0, 0, 400};
    hub().gameController->DoPlay();
    now = c.end;
    hub().gameController->DoGameOver(false, true);
    ASSERT_FALSE(finishes.empty());
    EXPECT_EQ(std::get<int>(finishes.back().at("time")), c.seconds);
    GlobalData::isInGamePlay = false;
  }
}

TEST_F(GameFlowTest, DoReviveRestoresNormalSpeedAndReloadsTheGameScene) {
  OpenGame();
  engine::Ref<Controller> before = Controller::self.get();
  const int beforeId = before->GetInstanceID();
  engine::Time::SetTimeScale(0.0f);
  hub().gameController->DoRevive();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  Step(3);
  ASSERT_NE(Controller::self->get(), nullptr);
  EXPECT_FALSE(before);  // a fresh opening of the game scene
  EXPECT_NE(Controller::self->get()->GetInstanceID(), beforeId);
  EXPECT_EQ(openedLevels.size(), 2u);
}

TEST_F(GameFlowTest, AHubWithoutItsLevelControllerRefusesToPlayWithAMessage) {
  OpenGame();
  hub().levelController.reset();
  hub().gameController->DoPlay();
  EXPECT_TRUE(menuPanel->activeSelf());
  EXPECT_TRUE(log().ContainsSubstring("DoPlay needs the hub"));
}

}  // namespace
