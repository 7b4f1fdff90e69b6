// The game scene as the result screen, the play screen and the buttons see it: the shell's
// screen services (ShellWorld), the hub with its game and level controllers, the sound manager
// with the button and bonus sources, the store, the ad service, the dialogs, the
// three panels, and the result screen with its labels, buttons and stars.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/economy/ad_service.h"
#include "game/economy/incentive_pop_up.h"
#include "game/economy/store_manager.h"
#include "game/flow/controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/global_data.h"
#include "game/flow/level_controller.h"
#include "game/flow/ui_controller.h"
#include "game/scenes/dialogs.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_game_over.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/services/ad_network.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/game_hub.h"
#include "tests/game/ui/shell_world.h"

class GameShellWorld : public ShellWorld {
protected:
  engine::AudioSource* buttonSound = nullptr;
  engine::AudioSource* bonusSound = nullptr;
  engine::GameObject* menuPanel = nullptr;
  engine::GameObject* gamePlayPanel = nullptr;
  engine::GameObject* gameOverPanel = nullptr;
  UIGameOver* gameOver = nullptr;
  engine::GameObject *winLabel = nullptr, *winButton = nullptr;
  engine::GameObject *failLabel = nullptr, *failButton = nullptr;
  engine::GameObject* coinEffect = nullptr;
  engine::Text* levelText = nullptr;
  std::vector<engine::GameObject*> stars;
  // Further objects, built after the standard ones.
  std::function<void()> extraScene;

  UIButton* commands = nullptr;  // what the dialogs' buttons are bound to

  GameShellWorld() {
    extraGame = [this] { BuildScene(); };
  }

  // The requests the advertising network has had, by name.
  static std::vector<std::string> adRequests() {
    std::vector<std::string> names;
    for (engine::AdNetwork::Request r : engine::AdNetwork::Current().requests())
      names.emplace_back(engine::ToString(r));
    return names;
  }
  static IncentivePopUp& reward() { return *IncentivePopUp::Instance->get(); }
  // The reward dialog's message box is showing (or on its way in) with this text.
  static bool ShowsReward(const std::string& text) {
    IncentivePopUp& dialog = reward();
    return dialog.canvas->gameObject().activeSelf() && dialog.popUpBox->activeSelf() &&
           dialog.detailsText->text == text;
  }

  Controller& hub() { return *Controller::self->get(); }
  LevelController& level() { return *hub().levelController; }
  static int coins() { return StoreManager::GetBalance("VIRTUAL_CURRENCY"); }

  // Opens the game scene and lets its first load screen close.
  void OpenAndSettle() {
    OpenGame();
    RunFor(1.0);
  }

  // Shows the result screen the way the game controller does at the end of a level.
  void ShowResult(bool win) {
    level().win = win;
    gamePlayPanel->SetActive(false);
    gameOverPanel->SetActive(true);
  }

private:
  engine::AudioSource* Source(engine::GameObject& parent, const std::string& name) {
    auto& source =
        engine::GameObject::Create(name, &parent.transform()).AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Silent(name, 0.5f);
    return &source;
  }

  engine::GameObject& Child(engine::GameObject& parent, const std::string& name, bool active) {
    return engine::GameObject::Create(name, &parent.transform(), active);
  }

  void BuildScene() {
    engine::GameObject& soundGo = engine::GameObject::Create("SoundManager");
    SoundManager& sound = soundGo.AddComponent<SoundManager>();
    buttonSound = Source(soundGo, "button");
    bonusSound = Source(soundGo, "bonus");
    sound.button = buttonSound;
    sound.bonus = bonusSound;

    engine::GameObject::Create("Store").AddComponent<StoreManager>();
    engine::GameObject::Create("Ads").AddComponent<AdService>();
    commands = &engine::GameObject::Create("Commands").AddComponent<UIButton>();
    BuildDialogs(*commands);

    const game_testing::GamePanels panels = game_testing::MakeGamePanels();
    menuPanel = panels.menu;
    gamePlayPanel = panels.gamePlay;
    gameOverPanel = panels.gameOver;
    gameOver = &gameOverPanel->AddComponent<UIGameOver>();
    winLabel = &Child(*gameOverPanel, "WinLabel", true);
    winButton = &Child(*gameOverPanel, "WinButton", true);
    failLabel = &Child(*gameOverPanel, "FailLabel", true);
    failButton = &Child(*gameOverPanel, "FailButton", true);
    coinEffect = &Child(*gameOverPanel, "CoinEffect", false);
    levelText = &Child(*gameOverPanel, "LevelText", true).AddComponent<engine::Text>();
    stars.clear();
    for (int i = 0; i < 3; ++i) stars.push_back(&Child(*gameOverPanel, "Star", false));
    gameOver->winLabel = winLabel;
    gameOver->winButton = winButton;
    gameOver->failLabel = failLabel;
    gameOver->failButton = failButton;
    gameOver->coinGetEffect = coinEffect;
    gameOver->levelText = levelText;
    for (engine::GameObject* s : stars) gameOver->stars.push_back(s);

    game_testing::BuildGameHub(panels).level->autoLoad = false;
    if (extraScene) extraScene();
  }
};
