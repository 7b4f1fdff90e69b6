// The icon moves only when the character count changes, so a scene may nudge it in between.
#include "game/ui/ui_score.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

void UIScore::Update() {
  engine::Text* number = text.get();
  engine::GameObject* picture = icon.get();
  if (!number || !picture) return;
  const int count = number->renderedCharacterCount();
  if (count == length) return;
  length = count;
  x = -textSize * static_cast<float>(count + 1);
  engine::Transform& t = picture->transform();
  t.SetLocalPosition({x - xOffset, t.localPosition().y, 0.0f});
}
