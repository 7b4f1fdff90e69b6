// Spinners: constant rotation at so many degrees per second (YRotation, the up-axis one, has its
// own file).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

// Euler angles direction x rotationSpeed per second, in the object's own space.
class SimpleRotation final : public engine::Behaviour {
public:
  float rotationSpeed = 20.0f;
  engine::Vector3 direction{0, 0, 1};

  void Update() override;
};

// About the object's own right axis.
class XRotation final : public engine::Behaviour {
public:
  float rotationSpeed = 30.0f;

  void Update() override;
};

// About the forward axis: the object's own when isSelf, else the world's.
class ZRotation final : public engine::Behaviour {
public:
  float rotationSpeed = 30.0f;
  bool isSelf = false;

  void Update() override;
};
