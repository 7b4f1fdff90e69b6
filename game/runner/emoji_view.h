// One reaction bubble: takes a picture and pops in with its animation's default clip.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"
#include "platform/scene/fwd.h"

class EmojiView final : public engine::Component {
public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::Animation> animation;

  void Show(std::shared_ptr<engine::Sprite> sprite);
};
