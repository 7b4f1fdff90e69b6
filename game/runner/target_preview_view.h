// The preview of the level's target look shown on the menu beside the level number, so the
// player knows what to match before pressing play. It leaves once the play runs.
#pragma once

#include "platform/core/component.h"

class TargetPreviewView final : public engine::Behaviour {
public:
  void Update() override;
};
