// A ring that bursts out and fades: each time it is switched on it plays its particles, resets
// the sprite and fades it out over half a second, then switches itself off (ready for the pool).
// The sprite grows at scaleSpeed per second meanwhile.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"

class PerfectCircle final : public engine::Behaviour {
public:
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<engine::SpriteRenderer> sprite;
  float scaleSpeed = 1.0f;
  engine::Ref<engine::ParticleSystem> ps;

  void OnEnable() override;
  void Update() override;
};
