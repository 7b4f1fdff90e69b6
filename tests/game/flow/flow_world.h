// A small game for the flow tests: the game scene (build index 0) with the hub
// and the controllers a play goes through, and level scenes "Level 0" ...
// "Level n-1" that each hold a LevelView and a player on a short track. Plays
// are driven the way the buttons drive them: DoPlay, DoGameOver, then the
// reload of the game scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/flow/controller.h"
#include "game/flow/environment_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/global_data.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_view.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_controller.h"
#include "game/runner/player_view.h"
#include "game/services/analytics_service.h"
#include "game/ui/navigation.h"
#include "game/ui/sound_manager.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/scene/spline_computer.h"
#include "platform/scene/spline_follower.h"
#include "support/game_hub.h"
#include "support/test_world.h"

class FlowWorld : public engine::testing::TestWorld {
protected:
  // Scene settings the tests vary.
  int maxLevel = 10;
  int debugLevel = -1;
  int environments = 3;
  // Extra set-up of the game scene, after the standard objects (e.g. a
  // result-screen probe).
  std::function<void(engine::Scene&)> extraGameScene;

  FlowWorld() { RegisterScenes(); }

  // The build list lives with the engine: again after Restart().
  void RegisterScenes() {
    engine::SceneManager::AddToBuildList(0, "Game", [this](engine::Scene&) { BuildGame(); });
    for (int i = 0; i < 10; ++i)
      engine::SceneManager::Register(LevelController::LevelSceneName(i),
                                     [this, i](engine::Scene&) { BuildLevel(i); });
  }

  // Opens the game scene and lets the level scene open on top of it.
  void OpenGame() {
    engine::SceneManager::LoadScene(0);
    Step(3);
  }

  Controller& hub() { return *Controller::self->get(); }
  LevelController& level() { return *hub().levelController; }
  SoundManager& sound() { return *SoundManager::Instance->get(); }

  // The names of the level scenes opened so far, in order.
  std::vector<std::string> openedLevels;

  // One play from the menu to the result, then the reload that the result
  // screen's button does.
  void PlayOnce(bool win) {
    hub().gameController->DoPlay();
    Step();
    hub().gameController->DoGameOver(win, false);
    hub().gameController->DoReplay();
    Step(3);
  }

  // The sources of the game scene's sound manager.
  engine::AudioSource* winSound = nullptr;
  engine::AudioSource* lostSound = nullptr;
  engine::AudioSource* menuMusic = nullptr;
  engine::GameObject* menuPanel = nullptr;
  engine::GameObject* gamePlayPanel = nullptr;
  engine::GameObject* gameOverPanel = nullptr;

private:
  engine::AudioSource* MakeSource(engine::GameObject& parent, const std::string& name) {
    auto& go = engine::GameObject::Create(name, &parent.transform());
    auto& src = go.AddComponent<engine::AudioSource>();
    src.clip = engine::AudioClip::Silent(name, 2.0f);
    return &src;
  }

  void BuildGame() {
    auto& soundGo = engine::GameObject::Create("SoundManager");
    auto& sm = soundGo.AddComponent<SoundManager>();
    winSound = MakeSource(soundGo, "win");
    lostSound = MakeSource(soundGo, "lost");
    menuMusic = MakeSource(soundGo, "menuBG");
    sm.win = winSound;
    sm.lost = lostSound;
    sm.menuBG = menuMusic;

    engine::GameObject::Create("Analytics").AddComponent<AnalyticsService>();
    engine::GameObject::Create("Navigation").AddComponent<Navigation>();

    const game_testing::GamePanels panels = game_testing::MakeGamePanels();
    menuPanel = panels.menu;
    gamePlayPanel = panels.gamePlay;
    gameOverPanel = panels.gameOver;

    const game_testing::GameHub built =
        game_testing::BuildGameHub(panels, {.player = true, .environment = true});
    built.level->maxLevel = maxLevel;
    built.level->debugLevel = debugLevel;
    built.environment->max = environments;
    if (extraGameScene) extraGameScene(engine::SceneManager::GetActiveScene());
  }

  void BuildLevel(int i) {
    openedLevels.push_back(LevelController::LevelSceneName(i));
    auto& root = engine::GameObject::Create(LevelController::LevelSceneName(i));
    auto& view = root.AddComponent<LevelView>();
    auto& road = engine::GameObject::Create("Road", &root.transform());
    auto& spline = road.AddComponent<engine::SplineComputer>();
    spline.SetPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    view.roadSpline = &spline;
    auto& player = engine::GameObject::Create("Player", &root.transform());
    player.AddComponent<engine::SplineFollower>();
    player.AddComponent<PlayerView>();
  }
};
