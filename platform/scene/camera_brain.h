// The camera brain sits on the main camera and, after every LateUpdate of the frame, places it at
// the live virtual camera's pose, blending position, rotation and field of view when the live
// camera changes. VirtualCameraSystem keeps the enabled virtual cameras and brains and runs them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"

namespace engine {

struct CameraBlend {
  enum class Style { Cut, Linear, EaseInOut };
  Style style = Style::EaseInOut;
  float time = 0.5f;  // seconds; 0 or less cuts
};

class CameraBrain final : public Behaviour {
public:
  CameraBlend defaultBlend;
  bool ignoreTimeScale = false;  // blends run in game time unless set

  // The camera that is live by the priority rule right now (null when none is enabled). The main
  // camera reaches it at this frame's camera step, through a blend if one is due.
  VirtualCamera* ActiveVirtualCamera() const;
  bool IsBlending() const { return blending_; }

  // The frame's camera step, called by VirtualCameraSystem after the virtual cameras have moved,
  // with the camera ActiveVirtualCamera() gives then (the system finds it once for every brain).
  void Place(VirtualCamera* target, float deltaTime, float unscaledDeltaTime);

  void OnEnable() override;
  void OnDisable() override;

private:
  struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
  };
  static Pose PoseOf(const VirtualCamera& camera);
  Pose CurrentPose() const;
  void Apply(const Pose& pose);
  float Eased(float t) const;

  Ref<VirtualCamera> live_;
  bool placedOnce_ = false;
  bool blending_ = false;
  // The blend starts from the outgoing camera, followed while it can still be read, or from the
  // pose the main camera had when a blend was cut short (fromCamera_ then stays empty).
  Ref<VirtualCamera> fromCamera_;
  Pose fromPose_;
  CameraBlend blend_;
  float blendElapsed_ = 0.0f;
};

class VirtualCameraSystem final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::CameraBrain;
  void LateUpdate() override;

  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);
  std::uint64_t NextActivation() { return ++activations_; }

  // Highest Priority among the enabled virtual cameras on active objects; ties go to the one
  // enabled most recently.
  VirtualCamera* Live() const;

private:
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<CameraBrain>> brains_;
  std::uint64_t activations_ = 0;
};

}  // namespace engine
