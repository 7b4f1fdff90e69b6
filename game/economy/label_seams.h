// What the balance labels need of an animation state machine: a trigger to fire. The engine's
// animator is not in yet; until it is, the labels fire their triggers through this small
// interface, which the animator (or an adapter on the label's object) implements.
#pragma once

#include <string_view>

#include "platform/core/component.h"

class LabelAnimator : public engine::Component {
public:
  virtual void SetTrigger(std::string_view name) = 0;
};
