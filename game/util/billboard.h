// Keeps its object turned toward the main camera, world up kept up (labels and sprites in the
// 3D scene).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"

class Billboard final : public engine::Behaviour {
public:
  engine::Ref<engine::Camera> mainCamera;  // the main camera, taken before the first frame

  void Start() override;
  void Update() override;
};
