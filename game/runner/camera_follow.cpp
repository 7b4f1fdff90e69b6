// Fraction-of-the-gap follow, run after the frame's updates so the target has already moved.
#include "game/runner/camera_follow.h"

#include "platform/core/core.h"

void CameraFollow::LateUpdate() {
  if (!target) return;
  engine::Transform& t = transform();
  const float k = engine::Mathf::Clamp01(smoothSpeed);
  const engine::Vector3 desired = target->position() + offset;
  t.SetPosition(t.position() + (desired - t.position()) * k);
  t.SetRotation(engine::Slerp(t.rotation(), engine::Euler(rotation), smoothSpeed));
}
