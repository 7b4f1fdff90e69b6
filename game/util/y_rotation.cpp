// Spin about the up axis, frame-rate independent.
#include "game/util/y_rotation.h"

#include "platform/core/core.h"

void YRotation::Update() {
  transform().Rotate({0.0f, rotationSpeed * engine::Time::deltaTime(), 0.0f}, !isSelf);
}
