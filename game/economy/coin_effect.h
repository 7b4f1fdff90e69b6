// A self-running screen effect: switching its object on bursts the coin pictures out of its
// centre, lets them drift and spin, then flies each into endPoint, where it ticks the haptics and
// vanishes. When no coin is left showing, OnComplete is raised and the object switches itself off.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"

namespace Brindlow {

class CoinEffect final : public engine::Behaviour {
public:
  engine::Ref<engine::Transform> endPoint;
  std::vector<engine::Ref<engine::Transform>> coins;
  float minArea = 0.5f, maxArea = 1.0f;
  float minStartScale = 0.8f, maxStartScale = 1.1f;
  float endScale = 0.2f;
  float startMoveDurationMin = 1.0f, startMoveDurationMax = 2.0f;
  float endMoveDurationMin = 4.0f, endMoveDurationMax = 5.0f;
  float lifetimeRotationMin = 80.0f, lifetimeRotationMax = 110.0f;
  engine::Event<> OnComplete;

  void OnEnable() override;
  void Update() override;

private:
  void Launch(engine::Transform& coin);
};

}  // namespace Brindlow
