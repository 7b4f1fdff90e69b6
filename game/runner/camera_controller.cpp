// The rig follows (0, player y, player z): sideways steering must not swing the view.
#include "game/runner/camera_controller.h"

#include "game/flow/controller.h"
#include "game/flow/player_controller.h"
#include "game/runner/player_view.h"
#include "platform/core/core.h"

namespace Cam {

void CameraController::Update() {
  Controller* hub = Controller::self->get();
  if (!hub || !hub->playerController || !hub->playerController->playerView || !cameraParent) return;
  const engine::Vector3 player = hub->playerController->playerView->transform().position();
  const engine::Vector3 target{0.0f, player.y, player.z};
  cameraParent->SetPosition(engine::SmoothDamp(cameraParent->position(), target, velocity,
                                               smoothTime, engine::Time::deltaTime()));
}

}  // namespace Cam
