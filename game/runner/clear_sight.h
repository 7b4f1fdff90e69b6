// On a camera: objects between it and the player (hit by a ray along the view) turn see-through
// through an AutoTransparent added to them on first hit.
#pragma once

#include <string>

#include "platform/core/component.h"

class ClearSight final : public engine::Behaviour {
public:
  float DistanceToPlayer = 5.0f;
  std::string transparentShader;  // shader name used while an object is see-through

  void Update() override;
};
