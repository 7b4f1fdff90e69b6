// The hub of a test game scene, as the flow and shell fixtures build it: the three panels the UI
// controller switches, and one "Controller" object with the hub and the flow controllers a test
// asks for, wired to each other. Components are added in the game scene's order, so their
// lifecycle runs in the same order as the game's.
#pragma once

#include "game/flow/controller.h"
#include "game/flow/environment_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_controller.h"
#include "platform/core/core.h"

namespace game_testing {

struct GamePanels {
  engine::GameObject* menu = nullptr;
  engine::GameObject* gamePlay = nullptr;
  engine::GameObject* gameOver = nullptr;
};

// "Menu" shown, "GamePlay" and "GameOver" hidden, as the game scene opens.
inline GamePanels MakeGamePanels() {
  GamePanels panels;
  panels.menu = &engine::GameObject::Create("Menu");
  panels.gamePlay = &engine::GameObject::Create("GamePlay", nullptr, false);
  panels.gameOver = &engine::GameObject::Create("GameOver", nullptr, false);
  return panels;
}

// The controllers beside the game, level and UI controllers that every hub has.
struct HubOptions {
  bool player = false;
  bool environment = false;
};

struct GameHub {
  Controller* hub = nullptr;
  GameController* game = nullptr;
  LevelController* level = nullptr;
  PlayerController* player = nullptr;  // when asked for
  UIController* ui = nullptr;
  EnvironmentController* environment = nullptr;  // when asked for
};

inline GameHub BuildGameHub(const GamePanels& panels, HubOptions options = {}) {
  engine::GameObject& object = engine::GameObject::Create("Controller");
  GameHub built;
  built.hub = &object.AddComponent<Controller>();
  built.game = &object.AddComponent<GameController>();
  built.level = &object.AddComponent<LevelController>();
  if (options.player) built.player = &object.AddComponent<PlayerController>();
  built.ui = &object.AddComponent<UIController>();
  if (options.environment) built.environment = &object.AddComponent<EnvironmentController>();
  built.ui->menu = panels.menu;
  built.ui->gamePlay = panels.gamePlay;
  built.ui->gameOver = panels.gameOver;
  built.hub->gameController = built.game;
  built.hub->levelController = built.level;
  if (built.player) built.hub->playerController = built.player;
  built.hub->uiController = built.ui;
  if (built.environment) built.hub->environmentController = built.environment;
  return built;
}

}  // namespace game_testing
