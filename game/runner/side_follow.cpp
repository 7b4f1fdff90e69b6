// Sideways share of a sibling's offset, no smoothing of its own: the target is smoothed already.
#include "game/runner/side_follow.h"

#include "platform/core/core.h"

void SideFollow::LateUpdate() {
  if (!target) return;
  engine::Vector3 p = transform().localPosition();
  p.x = target->localPosition().x * share;
  transform().SetLocalPosition(p);
}
