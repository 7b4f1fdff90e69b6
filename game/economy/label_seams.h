// What the balance labels need of the UI: a text whose string they set and an animation state
// machine they fire a trigger on. The engine's UI text and animator are not in yet; until they
// are, the labels write through these two small interfaces, which those components can implement.
#pragma once

#include <string_view>

#include "platform/core/component.h"

class LabelText : public engine::Component {
public:
  virtual void SetText(std::string_view text) = 0;
};

class LabelAnimator : public engine::Component {
public:
  virtual void SetTrigger(std::string_view name) = 0;
};
