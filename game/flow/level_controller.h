// Chooses the level scene from the stored progress and opens it on top of the game scene; a win
// advances the progress. Past the authored levels the level index keeps growing while a separate
// cycle index replays the authored scenes in order.
#pragma once

#include <string>

#include "game/services/pref_keys.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

class LevelView;

class LevelController final : public engine::Behaviour {
public:
  // Preference keys (integers).
  static inline const std::string LEVEL_KEY{PrefKeys::LEVEL};
  static inline const std::string PREFAB_LEVEL_INDEX_KEY{PrefKeys::PREFAB_LEVEL_INDEX};
  static inline const std::string LEVEL_STAR_KEY{PrefKeys::LEVEL_STAR_PREFIX};  // + level index

  bool autoLoad = true;   // open the level scene automatically
  int maxLevel = 10;      // number of authored level scenes "Level 0" ... "Level maxLevel-1"
  int debugLevel = -1;    // 0 or more: open this level scene whatever the progress
  bool isRandom = false;  // the level came from the cycle (stored index past the authored levels)
  bool win = false;       // result of the last play, read by the result screen
  engine::DateTime levelStartTime;  // when the current play started (local time)
  engine::Ref<LevelView> currentLevelView;
  int totalEnemies = 0;
  int currentKilledEnemies = 0;

  // Before the game scene's first frame: selects and opens the level scene.
  void Start() override;

  // The stored level index (levels won so far), 0 when absent.
  static int GetCurrentLevelIndex();
  // Star count stored for a level, -1 when none was ever stored.
  static int GetLevelStar(int level);
  // The level scene the current progress selects (before debugLevel), and whether it came from
  // the cycle.
  int SelectLevelScene(bool& random) const;
  // After a win: level index + 1, environment every fifth level, cycle index + 1 (wrapping).
  void IncreaseLevel();

  static std::string LevelSceneName(int n) { return "Level " + std::to_string(n); }
};
