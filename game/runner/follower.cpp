// Plain offset follow, no smoothing.
#include "game/runner/follower.h"

#include "platform/core/core.h"

void Follower::Update() {
  if (target) transform().SetPosition(target->position() + offset);
}
