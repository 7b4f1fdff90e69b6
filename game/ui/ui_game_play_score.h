// The current and best score texts of the play screen. Published as Instance at creation when
// none is live; the class-level updates do nothing (and return an empty text) without one.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/ui/fwd.h"

class UIGamePlayScore final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<UIGamePlayScore>> Instance;

  engine::Ref<engine::Text> currentScoreText, bestScoreText;

  void Awake() override;

  // The score's shortest decimal text ("12", "12.5") to currentScoreText; returns that text.
  static std::string UpdateCurrentScore(double score);
  // The score's decimal text to bestScoreText; returns that text.
  static std::string UpdateBestScore(int score);
};
