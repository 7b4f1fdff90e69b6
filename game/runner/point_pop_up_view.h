// A floating point label; its animation calls Disable at the end of the clip.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"

class PointPopUpView final : public engine::Behaviour {
public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Animation> anim;

  void Disable();
};
