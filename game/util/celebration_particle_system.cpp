// The burst effect of a celebration. Order within a frame: retire finished bursts, fire or count
// toward the next, and switch off once disabled and empty.
#include "game/util/celebration_particle_system.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/media/particle_system.h"

void CelebrationParticleSystem::Update() {
  for (auto& p : particleSystems)
    if (p && p->gameObject().activeSelf() && p->isStopped()) p->gameObject().SetActive(false);

  if (time > 1.0f && !isDisable) {
    PlayBurst();
    time = 0.0f;
  } else if (maxWaitForNextParticle > 0.0f) {
    time += engine::Time::deltaTime() / maxWaitForNextParticle;
  } else {
    time = 2.0f;  // no wait: a burst every other frame rather than a division by zero
  }

  if (isDisable) {
    for (auto& p : particleSystems)
      if (p && p->gameObject().activeSelf()) return;
    gameObject().SetActive(false);
  }
}

void CelebrationParticleSystem::PlayBurst() {
  for (auto& p : particleSystems) {
    if (!p || p->gameObject().activeSelf()) continue;
    p->gameObject().SetActive(true);
    p->transform().SetLocalPosition({engine::Random::Range(minRandomXRange, maxRandomXRange),
                                     engine::Random::Range(minRandomYRange, maxRandomYRange), 0});
    p->Play();
    return;
  }
}
