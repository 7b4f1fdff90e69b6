// Reaction bubbles over the character at the finish: one after another, 0.3 s apart, each with
// a random happy or sad picture.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/media/fwd.h"

class EmojiView;

class EmojiManager final : public engine::Behaviour {
public:
  static constexpr float kInterval = 0.3f;

  std::vector<std::shared_ptr<engine::Sprite>> positiveSprites;
  std::vector<std::shared_ptr<engine::Sprite>> negetiveSprites;
  std::vector<engine::Ref<EmojiView>> emojiViews;  // hierarchy order

  void OnEnable() override;
  engine::Routine Show(bool toWin);
};
