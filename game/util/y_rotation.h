// Spins its object about the up axis at rotationSpeed degrees per second, in its own space when
// isSelf, else about the world's up axis. Scenes add it disabled where the finish switches it on
// (the player and the camera rig).
#pragma once

#include "platform/core/component.h"

class YRotation final : public engine::Behaviour {
public:
  float rotationSpeed = 30.0f;  // degrees per second
  bool isSelf = false;

  void Update() override;
};
