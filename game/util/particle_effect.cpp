// Particle effects that switch themselves off, returning to their pool, once they have stopped.
#include "game/util/particle_effect.h"

#include "platform/core/game_object.h"
#include "platform/media/particle_system.h"

void ParticleEffect::Start() {
  ps = GetComponent<engine::ParticleSystem>();
  if (ps) ps->Play();
}

void ParticleEffect::Update() {
  if (!ps || ps->isStopped()) gameObject().SetActive(false);
}

void ParticleEffects::OnEnable() {
  for (auto& p : ps)
    if (p) p->Play();
}

void ParticleEffects::Update() {
  for (auto& p : ps)
    if (p && !p->isStopped()) return;
  gameObject().SetActive(false);
}
