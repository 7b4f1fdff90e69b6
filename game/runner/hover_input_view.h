// Pick mode input: each frame casts a ray from the camera through the pointer, hovers the hanger
// it hits (and only that one), and picks it when the finger is lifted over it.
#pragma once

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
};
