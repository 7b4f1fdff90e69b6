// Keeps its object at a fixed offset from a target, every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class Follower final : public engine::Behaviour {
public:
  engine::Ref<engine::Transform> target;  // optional
  engine::Vector3 offset{0, 0, 0};

  void Update() override;
};
