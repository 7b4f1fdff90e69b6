// A smoothed follow camera: closes a fixed fraction of the gap to target + offset each frame and
// turns the same fraction towards a fixed rotation.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class CameraFollow final : public engine::Behaviour {
public:
  engine::Ref<engine::Transform> target;
  float smoothSpeed = 0.125f;
  engine::Vector3 offset{0, 0, 0};
  engine::Vector3 rotation{0, 0, 0};  // Euler degrees

  void LateUpdate() override;
};
