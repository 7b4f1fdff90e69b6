// Recognises a quick straight swipe of the primary pointer and reports it as "right", "left",
// "up" or "down", with a rotation to go with each, to the listeners of the class-wide OnSwipe.
// With no listener it records nothing at all.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/process_static.h"

class SwipeGesture final : public engine::Behaviour {
public:
  // swipeDirection, swipeRotation and playerRotateDirection (degrees).
  using Swipe = engine::Event<const std::string&, engine::Vector3, engine::Vector3>;
  static inline engine::Static<Swipe> OnSwipe;

  engine::Vector2 startPos{0, 0};  // screen pixels at the press
  engine::Vector2 endPos{0, 0};    // and at the release
  float startTime = 0.0f;          // game time of the press
  float minVelocity = 500.0f;      // pixels per second, average over the stroke
  float minSwipeDistance = 20.0f;  // pixels
  engine::Vector2 mXAxis{1, 0};    // right
  engine::Vector2 mYAxis{0, 1};    // up
  float angleRange = 45.0f;        // half-width of each direction's sector, degrees

  void Update() override;
  // Classifies one stroke and reports it when it is fast, long and straight enough.
  void CheckForSwipe(float velocity, engine::Vector2 swipeVector);

private:
  bool pressed_ = false;  // a press was recorded, so a release ends a stroke of ours
};
