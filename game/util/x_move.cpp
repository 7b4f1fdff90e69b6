// The turn checks run after the step, maxX first, so an object past both limits heads right.
#include "game/util/x_move.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

void XMove::Start() {
  if (randomDirection) moveDirection = engine::Random::Range(0, 5) == 0 ? -1 : 1;
}

void XMove::Update() {
  engine::Vector3 p = transform().localPosition();
  p.x += engine::Time::deltaTime() * static_cast<float>(moveDirection) / moveDuration;
  transform().SetLocalPosition(p);
  if (p.x >= maxX) moveDirection = -1;
  if (p.x <= minX) moveDirection = 1;
}
