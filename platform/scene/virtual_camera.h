// A virtual camera: a pose and a lens that the main camera can take. The live one is the enabled
// virtual camera on an active object with the highest Priority; the CameraBrain on the main
// camera places it there. Without targets the pose is simply the object's own transform, so the
// game may move it (a rig, a circling parent); Follow and LookAt move it from the targets.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class VirtualCamera final : public Behaviour {
public:
  enum class FollowSpace {
    World,   // followOffset is in world axes
    Target,  // followOffset turns with the Follow target (behind a character whatever its heading)
  };

  int Priority = 10;
  float fieldOfView = 60.0f;  // vertical, degrees, given to the main camera while live

  // Empty or destroyed targets leave the camera where it last was.
  Ref<Transform> Follow;
  Vector3 followOffset{0, 0, 0};
  FollowSpace followSpace = FollowSpace::World;
  float followDamping = 0.0f;  // seconds of lag of the position; 0 sticks to the target

  Ref<Transform> LookAt;
  Vector3 lookAtOffset{0, 0, 0};  // world axes, added to the LookAt target's position
  float lookAtDamping = 0.0f;     // seconds of lag of the aim; 0 aims straight at the target

  // Moves the object to where Follow and LookAt want it, damped over dt game seconds. The camera
  // system calls it every frame for every enabled virtual camera, before the brains read them.
  void UpdatePose(float dt);
  // Where the next update starts undamped: the camera jumps onto its targets once.
  void SnapToTargets() { snap_ = true; }

  // Order of enabling, for breaking ties in priority: later wins.
  std::uint64_t activationOrder() const { return activationOrder_; }

  void OnEnable() override;
  void OnDisable() override;

private:
  std::uint64_t activationOrder_ = 0;
  bool snap_ = true;
  Vector3 followVelocity_{0, 0, 0};
  float lookAtAngularVelocity_ = 0.0f;
  int lastFollowId_ = 0;  // instance ids: a destroyed target is never dereferenced to compare
  int lastLookAtId_ = 0;
};

}  // namespace engine
