// The score of the current play (a process-wide counter that survives reloads) and the best
// score kept in the preference store.
#pragma once

#include <string>

#include "game/services/pref_keys.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class ScoreManager final : public engine::Behaviour {
public:
  static inline const std::string BEST_SCORE_KEY{PrefKeys::BEST_SCORE};

  // Published at creation when none is live.
  static inline engine::Static<engine::Ref<ScoreManager>> Instance;
  static inline engine::Static<int> score{0};

  void Awake() override;

  static int GetBestScore();
};
