// Every object along the view ray turns see-through, not only the nearest: a wall behind a pillar
// blocks the view just as much.
#include "game/runner/clear_sight.h"

#include "game/runner/auto_transparent.h"
#include "platform/core/core.h"
#include "platform/media/renderer.h"
#include "platform/scene/collider.h"
#include "platform/scene/physics.h"

void ClearSight::Update() {
  const engine::Ray ray{transform().position(), transform().forward()};
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, DistanceToPlayer)) {
    if (!hit.collider) continue;
    engine::GameObject& blocker = hit.collider->gameObject();
    if (!blocker.GetComponent<engine::Renderer>()) continue;
    AutoTransparent* fade = blocker.GetComponent<AutoTransparent>();
    if (!fade) fade = &blocker.AddComponent<AutoTransparent>();
    fade->BeTransparent(transparentShader);
  }
}
