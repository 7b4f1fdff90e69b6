// Scores. Only a strictly higher score replaces the stored best, so an equal run is no new best.
#include "game/ui/score_manager.h"

#include "game/services/social_service.h"
#include "game/ui/sound_manager.h"
#include "game/ui/ui_game_play.h"
#include "game/ui/ui_game_play_score.h"
#include "platform/core/prefs.h"

void ScoreManager::Awake() {
  if (!Instance->get()) Instance = engine::Ref<ScoreManager>(this);
}

int ScoreManager::GetBestScore() {
  // With nothing stored the best is 0, so the first score above 0 counts as a new best.
  return engine::Prefs::GetInt(BEST_SCORE_KEY, 0);
}

void ScoreManager::ResetScore() {
  score = 0;
}

void ScoreManager::IncreaseScore(int) {
  // Without a live play screen nothing is added at all; the score does not grow unseen.
  if (!UIGamePlay::Instance->get()) return;
  score = score + 10;
  UIGamePlayScore::UpdateCurrentScore(score);
}

void ScoreManager::SetBestScore(const std::function<void(bool)>& isToCelebrate) {
  // Leaves before both the leaderboard and the store. With 40 stored, a score of 40 ends here,
  // while 50 is submitted, saved and, being above 5, celebrated.
  if (GetBestScore() >= score) return;
  SocialService::SetScore(score);
  engine::Prefs::SetInt(BEST_SCORE_KEY, score);
  if (score > kCelebrateAbove && isToCelebrate) isToCelebrate(true);
}

engine::Routine ScoreManager::CelebrateBestScore() {
  isCelebrated = true;
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->celebrate);
  co_await engine::WaitForSeconds{4.0f};
}

engine::Routine ScoreManager::HideCelebration() {
  co_await engine::NextFrame{};
}
