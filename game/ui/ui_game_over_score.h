// Current and best score texts on the result screen, each value written to both texts of its
// pair. Published as Instance at creation when none is live; the class-level updates do nothing
// (and return null) when no instance is live.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/ui/fwd.h"

class UIGameOverScore final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<UIGameOverScore>> Instance;

  engine::Ref<engine::Text> currentScoreText, currentScoreText2;
  engine::Ref<engine::Text> bestScoreText, bestScoreText2;

  void Awake() override;

  // The score's shortest decimal text ("12", "12.5") to both current-score texts.
  static engine::Text* UpdateCurrentScore(double score);
  // "BEST " + score to both best-score texts.
  static engine::Text* UpdateBestScore(int score);

  // The shortest text that reads back as the same double: "12", "0.1", "1e+20".
  static std::string DecimalText(double value);
};
