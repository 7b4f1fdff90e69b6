// The follower's frame step: move by speed x scaled frame time along the track's length, place
// the object, then raise the end events (after placing, so handlers see the final position).
#include "platform/scene/spline_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

void SplineFollower::SetSpline(SplineComputer* track) {
  spline = track;
  placedOn_.reset();
  if (track) Place();
}

void SplineFollower::SetPercent(double percent) {
  percent_ = std::clamp(std::isfinite(percent) ? percent : 0.0, 0.0, 1.0);
  UpdateEndFlags();
  if (spline) Place();
}

void SplineFollower::SetDistance(float distance) {
  if (SplineComputer* s = spline.get()) SetPercent(s->DistanceToPercent(distance));
}

float SplineFollower::distance() const {
  const SplineComputer* s = spline.get();
  return s ? s->PercentToDistance(percent_) : 0.0f;
}

void SplineFollower::Restart(double percent) {
  SetPercent(percent);
  Play();
}

void SplineFollower::Start() {
  if (spline) Place();
}

void SplineFollower::Update() {
  SplineComputer* s = spline.get();
  if (!s) {
    placedOn_.reset();
    return;
  }
  bool moved = placedOn_.get() != s;
  if (follow) {
    const double before = percent_;
    percent_ = s->Travel(percent_, followSpeed * Time::deltaTime());
    moved = moved || percent_ != before;
  }
  // A follower that does not move leaves its object alone, so that other movers (a finish
  // tween) can take over at the end of the track.
  if (moved) Place();
  UpdateEndFlags();
  if (!follow) return;
  if (followSpeed > 0.0f && percent_ >= 1.0 && !endRaised_) {
    endRaised_ = true;
    onEndReached.Raise();
  } else if (followSpeed < 0.0f && percent_ <= 0.0 && !beginningRaised_) {
    beginningRaised_ = true;
    onBeginningReached.Raise();
  }
}

void SplineFollower::UpdateEndFlags() {
  if (percent_ < 1.0) endRaised_ = false;
  if (percent_ > 0.0) beginningRaised_ = false;
}

void SplineFollower::Place() {
  SplineComputer* s = spline.get();
  if (!s) return;
  placedOn_ = s;
  result_ = s->Evaluate(percent_);
  Transform& t = transform();
  if (applyPosition)
    t.SetPosition(result_.position + result_.right() * motionOffset.x +
                  result_.up * motionOffset.y);
  if (applyRotation) t.SetRotation(result_.rotation);
}

}  // namespace engine
