// The camera is the camera controller's, reached through the hub, so the element follows the
// view the player sees.
#include "game/util/world_ui_tracker.h"

#include "game/flow/controller.h"
#include "game/runner/camera_controller.h"
#include "platform/scene/camera.h"

void WorldUITracker::Update() {
  if (!target) return;
  Controller* hub = Controller::self->get();
  Cam::CameraController* cameras = hub ? hub->cameraController.get() : nullptr;
  engine::Camera* camera = cameras ? cameras->mainCamera.get() : nullptr;
  if (!camera) return;
  transform().SetPosition(camera->WorldToScreenPoint(target->position() + offset));
}
