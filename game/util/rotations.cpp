// Frame-rate independent: every angle is scaled by the frame's game time.
#include "game/util/rotations.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void SimpleRotation::Update() {
  transform().Rotate(direction * rotationSpeed * engine::Time::deltaTime(), false);
}

void XRotation::Update() {
  transform().Rotate({rotationSpeed * engine::Time::deltaTime(), 0.0f, 0.0f}, false);
}

void ZRotation::Update() {
  transform().Rotate({0.0f, 0.0f, rotationSpeed * engine::Time::deltaTime()}, !isSelf);
}
