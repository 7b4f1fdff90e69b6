// Keeps an icon just left of a number text that grows to the right: whenever the number of
// rendered characters changes, the icon moves to -textSize * (count + 1) - xOffset.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"

class UIScore final : public engine::Behaviour {
public:
  engine::Ref<engine::GameObject> icon;
  engine::Ref<engine::Text> text;
  float textSize = 0.0f;  // width per character, in the icon's local units
  float xOffset = 0.0f;
  float x = 0.0f;  // last computed offset
  int length = 0;  // last character count seen

  void Update() override;
};
