// One bubble: picture first, then the pop, so the pop never shows the previous picture.
#include "game/runner/emoji_view.h"

#include "platform/media/sprite_renderer.h"
#include "platform/scene/animation.h"

void EmojiView::Show(std::shared_ptr<engine::Sprite> sprite) {
  if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
  if (animation) animation->Play();
}
