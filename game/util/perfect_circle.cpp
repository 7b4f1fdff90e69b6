// The fade is a tween on the sprite, so it dies with the sprite if the ring is destroyed early.
#include "game/util/perfect_circle.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite_renderer.h"
#include "platform/scene/tweens.h"

// Each activation replays the burst from normal size and full opacity, which a reused ring needs
// because its last run left the sprite enlarged and transparent. OnEnable hands the fade to a
// tween whose completion switches the object off, while Update does the growing. Without a sprite
// no tween starts, so nothing here deactivates the object.
void PerfectCircle::OnEnable() {
  if (engine::ParticleSystem* particles = ps.get()) particles->Play();
  engine::SpriteRenderer* renderer = sprite.get();
  if (!renderer) return;
  renderer->transform().SetLocalScale(engine::Vec3::one);
  renderer->color.a = 1.0f;
  engine::Ref<engine::SpriteRenderer> faded(renderer);
  engine::Ref<engine::GameObject> self(&gameObject());
  engine::Tweens::ToAlpha(
      *renderer, [faded] { return faded ? faded->color : engine::Color{}; },
      [faded](const engine::Color& c) {
        if (faded) faded->color = c;
      },
      0.0f, kFadeSeconds)
      .OnComplete([self] {
        if (self) self->SetActive(false);
      });
}

void PerfectCircle::Update() {
  engine::SpriteRenderer* renderer = sprite.get();
  if (!renderer) return;
  // With scaleSpeed 1, half a second of game time takes the scale from 1 to 1.5.
  const float grow = scaleSpeed * engine::Time::deltaTime();
  renderer->transform().SetLocalScale(renderer->transform().localScale() +
                                      engine::Vector3{grow, grow, grow});
}
