// Base of the character components. It adds nothing of its own; it lets helpers such as
// CharacterAnimationView find "the character" on an object whatever its concrete kind.
#pragma once

#include "platform/core/component.h"

class CharacterView : public engine::Behaviour {
public:
  ~CharacterView() override = default;
};
