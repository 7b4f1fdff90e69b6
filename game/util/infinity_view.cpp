// The settle: a move starts it, the tile must then stay for kSettleSeconds before it announces.
// A tile that comes back to where it was announced before says nothing.
#include "game/util/infinity_view.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void InfinityView::Update() {
  if (!check && stillSince_ != 0 && firstTime == stillFirstTime_ &&
      lastPosition == stillLastPosition_ && !transform().ChangedSince(stillSince_))
    return;
  const engine::Vector3 position = transform().position();
  const engine::Vector3 offset = position - lastPosition;
  const bool moved =
      (firstTime && lastPosition == engine::Vec3::zero) || glm::dot(offset, offset) >= 1e-10f;
  if (!check) {
    if (!moved) {
      stillSince_ = engine::Transform::ChangeStamp();
      stillLastPosition_ = lastPosition;
      stillFirstTime_ = firstTime;
      return;
    }
    check = true;
    dt = 0.0f;
  }
  if (dt < 1.0f) {
    dt += engine::Time::deltaTime() / kSettleSeconds;
    return;
  }
  if (!firstTime && !moved) {
    // Back where it was announced: nothing to tell. The next move settles afresh rather than
    // being announced in the very frame it happens.
    Check();
    return;
  }
  lastVect = lastPosition;
  currentVect = position;
  lastPosition = position;
  check = false;
  firstTime = false;
  dt = 0.0f;
  OnChange->Raise(*this);
}

void InfinityView::Check() {
  dt = 0.0f;
  check = false;
}
