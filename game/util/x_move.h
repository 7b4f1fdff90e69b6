// Slides its object to and fro along its local x between minX and maxX, one unit per
// moveDuration seconds. Scenes set minX below maxX; with both at 2 it only jitters round x = 2.
#pragma once

#include "platform/core/component.h"

class XMove final : public engine::Behaviour {
public:
  float moveDuration = 1.0f;
  float maxX = 2.0f;
  float minX = 2.0f;
  int moveDirection = 1;        // +1 or -1
  bool randomDirection = true;  // start leftward with a chance of one in five

  void Start() override;
  void Update() override;
};
