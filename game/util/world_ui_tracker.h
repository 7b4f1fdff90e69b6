// Keeps a screen element over a point of the 3D world: each frame its object is placed at the
// screen point of target's position plus offset, as the game's main camera sees it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class WorldUITracker final : public engine::Behaviour {
public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset{0, 0, 0};
  engine::Vector3 vel{0, 0, 0};  // read by nothing

  void Update() override;
};
