// Keeps its object's local x at a share of a target's local x, so a view hung beside the road's
// centre line leans after the runner and keeps it in frame out to the road's edges.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"

class SideFollow final : public engine::Behaviour {
public:
  engine::Ref<engine::Transform> target;  // read in its parent's space, like our own
  float share = 0.8f;                     // 0 stays on the centre line, 1 sits right behind

  void LateUpdate() override;
};
