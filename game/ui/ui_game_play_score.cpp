// The play screen's score texts, written with the same decimal form as the result screen's.
#include "game/ui/ui_game_play_score.h"

#include "game/ui/ui_game_over_score.h"
#include "platform/ui/text.h"

void UIGamePlayScore::Awake() {
  if (!Instance->get()) Instance = engine::Ref<UIGamePlayScore>(this);
}

std::string UIGamePlayScore::UpdateCurrentScore(double score) {
  UIGamePlayScore* self = Instance->get();
  if (!self) return {};
  const std::string text = UIGameOverScore::DecimalText(score);
  if (engine::Text* t = self->currentScoreText.get()) t->text = text;
  return text;
}

std::string UIGamePlayScore::UpdateBestScore(int score) {
  UIGamePlayScore* self = Instance->get();
  if (!self) return {};
  const std::string text = std::to_string(score);
  if (engine::Text* t = self->bestScoreText.get()) t->text = text;
  return text;
}
