// Root component of an environment template: applies its sky and fog to the scene.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/media/fwd.h"

class EnvironmentView final : public engine::Behaviour {
public:
  std::shared_ptr<engine::Material> skybox;
  engine::Color fogColor{1, 1, 1, 1};

  void Start() override;
};
