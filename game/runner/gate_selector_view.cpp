// Hanger looks. Hover and HoverExit act only on a change, so the input may call them every frame
// and the hover sound still plays once per entry.
#include "game/runner/gate_selector_view.h"

#include "game/flow/controller.h"
#include "game/flow/player_controller.h"
#include "game/runner/gate_view.h"
#include "game/runner/player_view.h"
#include "game/ui/sound_manager.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/shader.h"
#include "platform/scene/animator.h"

void GateSelectorView::Awake() {
  _Thicnkess = engine::Shader::PropertyToID("_Thicnkess");
}

void GateSelectorView::Start() {
  if (!anim) anim = GetComponentInChildren<engine::Animator>();
  if (!ren) ren = OutlinedRenderer();
  HoverExit();
}

engine::Renderer* GateSelectorView::OutlinedRenderer() {
  // A gate holds more than the hanger (its stand, the item on it), so the first renderer below
  // the gate is not necessarily the one that draws the outline: take the one whose last
  // material has the outline width.
  for (engine::Renderer* candidate : gameObject().GetComponentsInChildren<engine::Renderer>()) {
    const auto& materials = candidate->sharedMaterials();
    if (!materials.empty() && materials.back() && materials.back()->HasProperty(_Thicnkess))
      return candidate;
  }
  engine::Log("GateSelectorView: hanger \"" + name() +
              "\" has no renderer with an outline material; it shows no hovered outline");
  return nullptr;
}

void GateSelectorView::SetOutline(float thickness) {
  if (!ren) return;
  std::vector<std::shared_ptr<engine::Material>> materials = ren->materials();
  if (materials.empty()) return;
  materials.back()->SetFloat(_Thicnkess, thickness);
  // Handing the list back is what makes the renderer draw with the changed instance.
  ren->SetMaterials(std::move(materials));
}

void GateSelectorView::Hover() {
  if (onHovered) return;
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->hover);
  onHovered = true;
  if (anim) anim->CrossFade("HangerSelected", 0.2f);
  SetOutline(kHoverThickness);
}

void GateSelectorView::HoverExit() {
  if (!onHovered) return;
  onHovered = false;
  if (anim) anim->CrossFade("IdleHanging", 0.2f);
  SetOutline(0.0f);
}

void GateSelectorView::Select() {
  engine::Input::SetCursorVisible(false);
  Controller* hub = Controller::self->get();
  PlayerView* player =
      hub && hub->playerController ? hub->playerController->playerView.get() : nullptr;
  GateView* gate = GetComponent<GateView>();
  if (!player || !gate) {
    engine::Log("GateSelectorView: hanger \"" + name() +
                (gate ? "\" picked with no player registered" : "\" has no gate to pick"));
    return;
  }
  player->OnSelect(*gate);
}
