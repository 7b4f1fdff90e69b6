// Turned in Update, after the camera moved in the previous frame's late update.
#include "game/util/billboard.h"

#include "platform/core/game_object.h"
#include "platform/scene/camera.h"

void Billboard::Start() {
  mainCamera = engine::Ref<engine::Camera>(engine::Camera::main());
}

void Billboard::Update() {
  if (engine::Camera* camera = mainCamera.get())
    transform().LookAt(camera->transform().position(), engine::Vec3::up);
}
