// Pick-mode input: the ray goes from the camera through the pointer's world point, so whatever
// stands first along the line of sight is what the finger is over.
#include "game/runner/hover_input_view.h"

#include "game/flow/controller.h"
#include "game/flow/player_controller.h"
#include "game/runner/camera_controller.h"
#include "game/runner/gate_selector_view.h"
#include "game/runner/player_view.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/physics.h"

void HoverInputView::Start() {
  gateSelectorViews.clear();
  for (GateSelectorView* hanger : gameObject().GetComponentsInChildren<GateSelectorView>())
    gateSelectorViews.emplace_back(hanger);
}

void HoverInputView::Update() {
  HoverAndSelect();
  Hover();
}

void HoverInputView::HoverAndSelect() {
  selectedGate = nullptr;
  Controller* hub = Controller::self->get();
  engine::Camera* cam = hub && hub->cameraController && hub->cameraController->mainCamera
                            ? hub->cameraController->mainCamera.get()
                            : engine::Camera::main();
  if (!cam) return;
  const engine::Vector3 screen = engine::Input::mousePosition();
  const engine::Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, offset});
  const engine::Vector3 o = cam->transform().position();
  const engine::Vector3 v = p - o;
  const float length = glm::length(v);
  const engine::Vector3 d = length > 1e-5f ? v / length : engine::Vector3{0, 0, 0};
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(o, d, hit, distance) && hit.collider)
    selectedGate = hit.collider->GetComponent<GateSelectorView>();
}

void HoverInputView::Hover() {
  Controller* hub = Controller::self->get();
  const PlayerView* player =
      hub && hub->playerController ? hub->playerController->playerView.get() : nullptr;
  if (!player || !player->enableWait) return;
  for (const engine::Ref<GateSelectorView>& hanger : gateSelectorViews) {
    // A picked row is inactive for the rest of the play; its hangers need no further looks.
    if (!hanger || !hanger->gameObject().activeInHierarchy()) continue;
    if (selectedGate && selectedGate == hanger)
      hanger->Hover();
    else
      hanger->HoverExit();
  }
  if (engine::Input::GetMouseButtonUp(0) && selectedGate) {
    GateSelectorView* picked = selectedGate.get();
    selectedGate = nullptr;
    picked->Select();
  }
}
