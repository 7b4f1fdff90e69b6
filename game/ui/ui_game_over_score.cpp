// The score pair of the result screen.
#include "game/ui/ui_game_over_score.h"

#include <string>

#include "platform/core/number_text.h"
#include "platform/ui/text.h"

namespace {
// Writes scores into pairs of texts: the static updates find the live object through Instance,
// build the string once and pass it to Write, which skips an empty reference.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}
}  // namespace

std::string UIGameOverScore::DecimalText(double value) {
  return engine::ShortestDecimal(value);
}

void UIGameOverScore::Awake() {
  if (!Instance->get()) Instance = engine::Ref<UIGameOverScore>(this);
}

engine::Text* UIGameOverScore::UpdateCurrentScore(double score) {
  UIGameOverScore* self = Instance->get();
  if (!self) return nullptr;
  const std::string text = DecimalText(score);
  Write(self->currentScoreText, text);
  Write(self->currentScoreText2, text);
  // The first text of the pair is returned, which can be null even when the second was written.
  return self->currentScoreText.get();
}

engine::Text* UIGameOverScore::UpdateBestScore(int score) {
  UIGameOverScore* self = Instance->get();
  if (!self) return nullptr;
  // A score of 40 reads "BEST 40".
  const std::string text = "BEST " + std::to_string(score);
  Write(self->bestScoreText, text);
  Write(self->bestScoreText2, text);
  return self->bestScoreText.get();
}
