// Steering. The offset is absolute to the anchor taken at touch-down, so dragging back moves the
// character inward at once: no overshoot accumulates at the road's edge.
#include "game/runner/player_slide_movement.h"

#include <algorithm>

#include "game/flow/controller.h"
#include "game/runner/camera_controller.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/scene/camera.h"

namespace {
// The camera the input looks through: the rig's scene camera, else the tagged main camera.
engine::Camera* InputCamera() {
  if (Controller* hub = Controller::self->get())
    if (hub->cameraController && hub->cameraController->mainCamera)
      return hub->cameraController->mainCamera.get();
  return engine::Camera::main();
}
}  // namespace

engine::Transform& PlayerSlideMovement::Moved() {
  return playerTransform ? *playerTransform : transform();
}

bool PlayerSlideMovement::PointerWorldXY(engine::Vector2& out) const {
  const engine::Camera* cam = InputCamera();
  if (!cam) return false;
  const engine::Vector3 screen = engine::Input::mousePosition();
  const engine::Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, slideOffset});
  // Measured in the view's own frame: the view leans sideways after the runner and turns with the
  // track, and a world-space point would count that travel as the finger's, feeding the steering
  // back into itself.
  const engine::Vector3 v = cam->transform().InverseTransformPoint(w);
  out = {v.x, v.y};
  return true;
}

void PlayerSlideMovement::Update() {
  if (toDisableSlide) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    engine::Vector2 w;
    // Without a camera there is no world point to anchor to; the touch is ignored.
    if (PointerWorldXY(w)) {
      prevPos = Moved().localPosition();
      startPosition = w;
      isDown = true;
    }
  }
  if (engine::Input::GetMouseButtonUp(0)) isDown = false;
}

float PlayerSlideMovement::TargetX(bool down, float dx, float currentX) const {
  float x = currentX;
  if (down) {
    x = prevPos.x + dx * horizonalMoveSpeed;
    if (isTwoWayRoad) {
      x = horizontalLimit >= 0.0f ? engine::Mathf::Clamp(x, 0.0f, horizontalLimit)
                                  : engine::Mathf::Clamp(x, horizontalLimit, 0.0f);
    } else {
      x = engine::Mathf::Clamp(x, -horizontalLimit, horizontalLimit);
    }
    if (stopRight)
      x = x < -horizontalLimit ? -horizontalLimit : std::min(x, -1.0f);
    else if (stopLeft)
      x = x < 1.0f ? 1.0f : std::min(x, horizontalLimit);
  }
  if (m_isSideLimit) {
    if (m_isLeftLimit)
      x = x < -horizontalLimit ? -horizontalLimit : std::min(x, LeftGateOffset);
    else
      x = x < RightGateOffset ? RightGateOffset : std::min(x, horizontalLimit);
  }
  return x;
}

void PlayerSlideMovement::FixedUpdate() {
  if (toDisableSlide) return;
  engine::Transform& moved = Moved();
  const engine::Vector3 lp = moved.localPosition();
  float dx = 0.0f;
  bool down = isDown;
  if (down) {
    engine::Vector2 w;
    if (PointerWorldXY(w)) {
      dx = w.x - startPosition.x;
      if (glm::length(w - startPosition) <= 1e-5f) dx = 0.0f;
    } else {
      down = false;  // the camera went away mid-drag: hold the position
    }
  }
  const float x = TargetX(down, dx, lp.x);
  moved.SetLocalPosition(
      engine::SmoothDamp(lp, {x, lp.y, lp.z}, vel, kSmoothTime, engine::Time::fixedDeltaTime()));
}

void PlayerSlideMovement::onLimitSideMovement(bool isLeft) {
  m_isSideLimit = true;
  m_isLeftLimit = isLeft;
}

void PlayerSlideMovement::onDelimitSideMovement() {
  m_isSideLimit = false;
  prevPos = Moved().localPosition();
  engine::Vector2 w;
  if (PointerWorldXY(w)) startPosition = w;
}
