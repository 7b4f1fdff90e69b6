// Both read the world position once per frame and remember it for the next.
#include "game/util/motion_probes.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void Direction::Start() {
  oldpos = transform().position();
}

void Direction::Update() {
  newpos = transform().position();
  // A delay of zero or less turns at once rather than dividing by it.
  const float k =
      delay > 0.0f ? engine::Mathf::Clamp01(engine::Time::unscaledDeltaTime() / delay) : 1.0f;
  direction = engine::Normalized(engine::Lerp(direction, newpos - oldpos, k));
  oldpos = newpos;
}

void KinematicVelocity::Start() {
  oldpos = transform().position();
}

void KinematicVelocity::Update() {
  newpos = transform().position();
  // A paused frame (time scale 0) says nothing about speed; keep the last reading.
  if (const float dt = engine::Time::deltaTime(); dt > 0.0f) {
    velocity = (newpos - oldpos) / dt;
    magnitude = engine::Magnitude(velocity);
  }
  oldpos = newpos;
}
