// A small stage for the runner's tests: the hub with a camera rig whose scene camera sits at the
// origin looking along +Z (so a world point at depth d lies at z = d), plus pointer helpers that
// aim the scripted finger at world points.
#pragma once

#include "game/flow/controller.h"
#include "game/runner/camera_controller.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/scene/camera.h"
#include "support/test_world.h"

namespace runner_test {

class RunnerWorld : public engine::testing::TestWorld {
protected:
  RunnerWorld() {
    engine::GameObject& hubObject = engine::GameObject::Create("Controller");
    hub = &hubObject.AddComponent<Controller>();

    engine::GameObject& rig = engine::GameObject::Create("CameraRig");
    engine::GameObject& camObject = engine::GameObject::Create("Main Camera", &rig.transform());
    camObject.tag = "MainCamera";
    camera = &camObject.AddComponent<engine::Camera>();
    cameraController = &rig.AddComponent<Cam::CameraController>();
    cameraController->cameraParent = &rig.transform();
    cameraController->mainCamera = camera;
    hub->cameraController = cameraController;
  }

  // The screen point over a world point (x, y) at depth z in front of the camera.
  engine::Vector2 ScreenAt(float x, float y = 0.0f, float z = 10.0f) const {
    const engine::Vector3 s = camera->WorldToScreenPoint({x, y, z});
    return {s.x, s.y};
  }
  void Press(float worldX) { engine::Scripted().Press(ScreenAt(worldX)); }
  void MoveTo(float worldX) { engine::Scripted().MovePointer(ScreenAt(worldX)); }
  void Release() { engine::Scripted().Release(); }

  Controller* hub = nullptr;
  engine::Camera* camera = nullptr;
  Cam::CameraController* cameraController = nullptr;
};

}  // namespace runner_test
