// Angles are measured against the two reference axes; a stroke outside every sector (a diagonal
// with a narrow angleRange) is not a swipe.
#include "game/ui/swipe_gesture.h"

#include <cmath>
#include <limits>

#include "platform/core/time.h"
#include "platform/input/input.h"

namespace {

float AngleTo(engine::Vector2 unitStroke, engine::Vector2 axis) {
  const float cosine = engine::Mathf::Clamp(glm::dot(unitStroke, axis), -1.0f, 1.0f);
  return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

}  // namespace

void SwipeGesture::Update() {
  if (OnSwipe->empty()) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    startPos = {pointer.x, pointer.y};
    startTime = static_cast<float>(engine::Time::time());
    pressed_ = true;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    // A release whose press came before anyone listened has no start to measure from.
    if (!pressed_) return;
    pressed_ = false;
    endPos = {pointer.x, pointer.y};
    const engine::Vector2 stroke = endPos - startPos;
    const float elapsed = static_cast<float>(engine::Time::time()) - startTime;
    const float velocity =
        elapsed > 0.0f ? glm::length(stroke) / elapsed : std::numeric_limits<float>::infinity();
    CheckForSwipe(velocity, stroke);
  }
}

void SwipeGesture::CheckForSwipe(float velocity, engine::Vector2 swipeVector) {
  const float length = glm::length(swipeVector);
  if (!(velocity > minVelocity && length > minSwipeDistance)) return;
  const engine::Vector2 unit = length > 1e-5f ? swipeVector / length : engine::Vector2{0, 0};

  const float a = AngleTo(unit, mXAxis);
  if (a < angleRange) {
    OnSwipe->Raise("right", {0, 0, -90}, {0, 0, -90});
  } else if (180.0f - a < angleRange) {
    OnSwipe->Raise("left", {0, 0, 90}, {0, 0, 90});
  } else {
    const float b = AngleTo(unit, mYAxis);
    if (b < angleRange)
      OnSwipe->Raise("up", {90, 0, 0}, {0, 0, 0});
    else if (180.0f - b < angleRange)
      OnSwipe->Raise("down", {-90, 0, 0}, {0, 0, 180});
  }
}
