// Scores.
#include "game/ui/score_manager.h"

#include "platform/core/prefs.h"

void ScoreManager::Awake() {
  if (!Instance->get()) Instance = engine::Ref<ScoreManager>(this);
}

int ScoreManager::GetBestScore() {
  return engine::Prefs::GetInt(BEST_SCORE_KEY, 0);
}
