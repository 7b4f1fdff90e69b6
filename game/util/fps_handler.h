// Fixes the frame rate a scene runs at: vertical sync off and the target rate set to fps.
#pragma once

#include "platform/core/component.h"
#include "platform/core/process_static.h"

class FPSHandler final : public engine::Behaviour {
public:
  static inline engine::Static<int> currentFps{0};  // read by nothing

  int fps = 60;

  void Awake() override;
};
