// Level selection and the stored progress. The level index never wraps (it counts wins); the
// cycle index picks the scene once the authored levels are used up.
#include "game/flow/level_controller.h"

#include "game/flow/controller.h"
#include "game/flow/environment_controller.h"
#include "platform/core/log.h"
#include "platform/core/prefs.h"
#include "platform/core/scene.h"

int LevelController::GetCurrentLevelIndex() {
  return engine::Prefs::GetInt(LEVEL_KEY, 0);
}

int LevelController::GetLevelStar(int level) {
  const std::string key = LEVEL_STAR_KEY + std::to_string(level);
  return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, -1) : -1;
}

int LevelController::SelectLevelScene(bool& random) const {
  int n = GetCurrentLevelIndex();
  random = false;
  if (n >= maxLevel) {
    random = true;
    n = engine::Prefs::GetInt(PREFAB_LEVEL_INDEX_KEY, 0);
    // A cycle index from an older build with more levels would name a scene that is gone.
    if (n < 0 || n >= maxLevel) {
      engine::Log("LevelController: stored PrefabLevelIndex " + std::to_string(n) +
                  " is outside 0.." + std::to_string(maxLevel - 1) + "; playing level scene 0");
      n = 0;
    }
  }
  return n;
}

void LevelController::Start() {
  bool random = false;
  int n = SelectLevelScene(random);
  isRandom = random;
  if (debugLevel >= 0) n = debugLevel;
  if (autoLoad) engine::SceneManager::LoadSceneAdditive(LevelSceneName(n));
}

void LevelController::IncreaseLevel() {
  // The three keys move together, so an interrupted write never leaves the level and the cycle
  // (or the theme) out of step.
  auto transaction = engine::Prefs::BeginTransaction();
  const int i = GetCurrentLevelIndex() + 1;
  engine::Prefs::SetInt(LEVEL_KEY, i);
  if (i % 5 == 0) {
    Controller* hub = Controller::self->get();
    if (hub && hub->environmentController) hub->environmentController->Increase();
  }
  const int p = engine::Prefs::GetInt(PREFAB_LEVEL_INDEX_KEY, 0);
  engine::Prefs::SetInt(PREFAB_LEVEL_INDEX_KEY, p + 1 < maxLevel ? p + 1 : 0);
}
