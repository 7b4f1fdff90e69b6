// Particle effects that return themselves to their pool: each switches its own object off once its
// particle systems have stopped.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"

// One system on the same object, played before the first frame.
class ParticleEffect final : public engine::Behaviour {
public:
  engine::Ref<engine::ParticleSystem> ps;

  void Start() override;
  void Update() override;
};

// Several systems, played each time the object is switched on.
class ParticleEffects final : public engine::Behaviour {
public:
  std::vector<engine::Ref<engine::ParticleSystem>> ps;
  bool isToDisable = false;

  void OnEnable() override;
  void Update() override;
};
