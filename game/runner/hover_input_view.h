// Pick mode input: each frame casts a ray from the camera through the pointer, hovers the hanger
// it hits (and only that one), and picks it when the finger is lifted over it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class GateSelectorView;

class HoverInputView final : public engine::Behaviour {
public:
  float offset = 10.0f;    // depth at which the pointer becomes a world point
  float distance = 10.0f;  // length of the ray
  std::vector<engine::Ref<GateSelectorView>> gateSelectorViews;
  engine::Ref<GateSelectorView> selectedGate;  // under the pointer this frame, or empty

  void Start() override;
  void Update() override;

  void HoverAndSelect();
  void Hover();

private:
  // The hanger on the object of the collider hit last, kept while that object's components stay
  // as they were: the ray hits the same collider (the runner, mostly) frame after frame.
  GateSelectorView* GateOn(engine::Collider& hit);
  engine::Ref<engine::Collider> lastHit_;
  std::uint64_t lastHitComponents_ = 0;
  engine::Ref<GateSelectorView> lastHitGate_;
};
