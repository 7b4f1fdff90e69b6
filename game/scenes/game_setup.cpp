/*
 * Hands the engine a builder for each scene; the builders all share one content pointer.
 */
#include "game/scenes/game_setup.h"

#include "game/scenes/environments.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/level_scene.h"
#include "game/scenes/stand_scene.h"
#include "platform/core/core.h"

void RegisterGame(std::shared_ptr<const Content> content) {
  engine::SceneManager::AddToBuildList(
      0, "Game", [content](engine::Scene& s) { BuildGameScene(s, *content); });
  engine::SceneManager::AddToBuildList(
      2, "Stand", [content](engine::Scene& s) { BuildStandScene(s, *content); });
  // Each builder's level reference points into content->levels, so the content pointer captured
  // beside it must stay: it keeps that list alive.
  for (const LevelData& level : content->levels) {
    engine::SceneManager::Register(
        "Level " + std::to_string(level.index),
        [content, &level](engine::Scene& s) { BuildLevelScene(s, *content, level); });
  }
  RegisterEnvironmentPrefabs(content);
}
