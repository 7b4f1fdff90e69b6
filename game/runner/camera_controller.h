// The game scene's camera rig: follows the player's height and progress along the track while
// staying centred on x = 0, and exposes the scene camera to the input code.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"

namespace Cam {

class CameraController final : public engine::Behaviour {
public:
  engine::Ref<engine::Transform> cameraParent;  // the rig; carries a YRotation for a won finish
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::VirtualCamera> showcaseCamera;  // its object is activated at the finish
  float smoothTime = 0.5f;
  engine::Vector3 velocity{0, 0, 0};

  void Update() override;
};

}  // namespace Cam
