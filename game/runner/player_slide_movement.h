// Sideways steering of the character: the local x of playerTransform follows the finger's
// sideways travel since the touch began, times a gain, clamped to the road and to optional side
// restrictions, and smoothed. Press and release are read each frame, the move each physics step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

class PlayerSlideMovement final : public engine::Behaviour {
public:
  static constexpr float kSmoothTime = 0.05f;

  engine::Ref<engine::Transform> playerTransform;  // moved sideways (local x only)
  float slideOffset = 10.0f;        // depth at which the pointer becomes a world point
  float horizonalMoveSpeed = 2.8f;  // sideways units per world unit of finger travel
  float horizontalLimit = 5.0f;     // half-width of the road
  bool isTwoWayRoad = false;        // keep to one half: 0 ... horizontalLimit
  bool stopRight = false;           // right side closed: -horizontalLimit ... -1
  bool stopLeft = false;            // left side closed: 1 ... horizontalLimit
  float LeftGateOffset = -1.3f;
  float RightGateOffset = 1.3f;

  bool isDown = false;
  engine::Vector3 prevPos{0, 0, 0};
  engine::Vector2 startPosition{0, 0};
  bool m_isSideLimit = false;
  bool m_isLeftLimit = false;
  bool toDisableSlide = false;  // set by the finish, never cleared during a play
  engine::Vector3 vel{0, 0, 0};

  void Update() override;
  void FixedUpdate() override;

  void onLimitSideMovement(bool isLeft);
  // Ends the restriction and re-anchors the drag where the character is now, so it does not jump.
  void onDelimitSideMovement();

  // Where the steering aims: the anchored x plus dx times the gain while a finger is down
  // (else currentX), clamped by the road, the closed sides and the side restriction.
  float TargetX(bool down, float dx, float currentX) const;

private:
  engine::Transform& Moved();
  // The pointer's point (x, y) at depth slideOffset in the camera's frame; false without a camera
  // to look through.
  bool PointerWorldXY(engine::Vector2& out) const;
};
