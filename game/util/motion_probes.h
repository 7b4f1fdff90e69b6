// Two components that measure how their object moves, for other components to read: the
// smoothed direction of travel and the velocity of an object moved without physics.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

// The unit direction the object travels in, eased toward each frame's movement so that a jolt
// does not flip it; zero while it has no direction.
class Direction final : public engine::Behaviour {
public:
  engine::Vector3 direction{0, 0, 0};
  float delay = 0.1f;  // real seconds to turn fully toward a new movement
  engine::Vector3 newpos{0, 0, 0};
  engine::Vector3 oldpos{0, 0, 0};

  void Start() override;
  void Update() override;
};

// World units per second over the last frame, and its length.
class KinematicVelocity final : public engine::Behaviour {
public:
  engine::Vector3 velocity{0, 0, 0};
  float magnitude = 0.0f;
  engine::Vector3 newpos{0, 0, 0};
  engine::Vector3 oldpos{0, 0, 0};

  void Start() override;
  void Update() override;
};
