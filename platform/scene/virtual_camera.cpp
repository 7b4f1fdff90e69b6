// Virtual camera targets: following a transform with an offset and aiming at another, each with
// critically damped lag. The camera system drives UpdatePose once a frame, after game LateUpdates.
#include "platform/scene/virtual_camera.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/camera_brain.h"

namespace engine {

void VirtualCamera::OnEnable() {
  // A camera coming on must not drift in from wherever it was left: its first pose is exact.
  snap_ = true;
  auto& system = Engine::Current().Get<VirtualCameraSystem>();
  activationOrder_ = system.NextActivation();
  system.Add(*this);
}

void VirtualCamera::OnDisable() {
  Engine::Current().Get<VirtualCameraSystem>().Remove(*this);
}

void VirtualCamera::UpdatePose(float dt) {
  Transform& self = transform();
  const Transform* follow = Follow.get();
  const Transform* look = LookAt.get();
  // A new target is taken at once rather than damped towards from the old one.
  const int followId = follow ? follow->GetInstanceID() : 0;
  const int lookId = look ? look->GetInstanceID() : 0;
  if (followId != lastFollowId_ || lookId != lastLookAtId_) snap_ = true;
  lastFollowId_ = followId;
  lastLookAtId_ = lookId;

  if (follow) {
    const Vector3 offset =
        followSpace == FollowSpace::Target ? follow->rotation() * followOffset : followOffset;
    const Vector3 desired = follow->position() + offset;
    if (snap_ || followDamping <= 0.0f) {
      self.SetPosition(desired);
      followVelocity_ = Vec3::zero;
    } else {
      self.SetPosition(SmoothDamp(self.position(), desired, followVelocity_, followDamping, dt));
    }
  }

  if (look) {
    const Vector3 toTarget = look->position() + lookAtOffset - self.position();
    // Sitting on the target gives no direction to aim: keep the current rotation.
    if (Magnitude(toTarget) > 1.0e-5f) {
      const Quaternion desired = LookRotation(toTarget, Vec3::up);
      if (snap_ || lookAtDamping <= 0.0f) {
        self.SetRotation(desired);
        lookAtAngularVelocity_ = 0.0f;
      } else {
        // Damp the remaining angle like a spring so the aim settles as the position does.
        const Quaternion current = self.rotation();
        const float angle = Angle(current, desired);
        const float remaining =
            Mathf::SmoothDamp(angle, 0.0f, lookAtAngularVelocity_, lookAtDamping, dt);
        const float step = Mathf::Clamp(angle - remaining, 0.0f, angle);
        self.SetRotation(RotateTowards(current, desired, step));
      }
    }
  }
  snap_ = false;
}

}  // namespace engine
