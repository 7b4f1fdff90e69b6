// A self-running burst effect: fires one of its bursts at a random local spot every
// maxWaitForNextParticle seconds while it has a free one; after Disable() it fires no more and
// switches itself off once the last burst has ended.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"

class CelebrationParticleSystem final : public engine::Behaviour {
public:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;  // each on its own child
  float maxWaitForNextParticle = 1.0f;
  float minRandomXRange = -1.0f, maxRandomXRange = 1.0f;
  float minRandomYRange = 0.0f, maxRandomYRange = 2.0f;
  float time = 0.0f;  // progress toward the next burst, in units of maxWaitForNextParticle
  bool isDisable = false;

  void Update() override;
  void Disable() { isDisable = true; }

private:
  void PlayBurst();
};
