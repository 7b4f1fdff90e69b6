// The score of the current play (a process-wide counter that survives reloads) and the best
// score kept in the preference store; a new best goes to the leaderboard. The present flow never
// adds to the score: only the best-score read is used, by the social service's sign-in.
#pragma once

#include <functional>
#include <string>

#include "game/services/pref_keys.h"
#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"

class ScoreManager final : public engine::Behaviour {
public:
  static inline const std::string BEST_SCORE_KEY{PrefKeys::BEST_SCORE};
  // Above this a new best is celebrated.
  static constexpr int kCelebrateAbove = 5;

  // Published at creation when none is live.
  static inline engine::Static<engine::Ref<ScoreManager>> Instance;
  static inline engine::Static<int> score{0};
  static inline engine::Static<bool> isCelebrated{false};

  // A group of the screen's counters; the gift pages hide it while they are shown.
  engine::Ref<engine::GameObject> rubyParent;

  void Awake() override;

  static int GetBestScore();
  static void ResetScore();
  // Adds 10 while the play screen is live (the argument is not used) and shows the new score.
  static void IncreaseScore(int s);
  // A score above the stored best is submitted and stored; above 5 isToCelebrate(true) runs.
  static void SetBestScore(const std::function<void(bool)>& isToCelebrate);

  // Marks the celebration, plays the celebrate sound and lasts 4 s of game time.
  engine::Routine CelebrateBestScore();
  engine::Routine HideCelebration();
  void StopCelebration() {}
  void ShowBestScoreCelebration() {}
  void HideBestScoreCelebration() {}
  void SetScoreToGameOverUI() {}
};
