// Pooled effects at a world position or at its screen point on the UI canvas.
#include "game/flow/effect_controller.h"

#include "game/util/object_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/particle_system.h"
#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"

// Shows a pooled effect in the order fetch, place, activate, play. It returns null when the pool
// is missing or yields nothing, so callers must check the result.
engine::GameObject* EffectController::Show(engine::Vector3 position, int index, bool defaultShow,
                                           bool UIShow) {
  if (!pool) {
    engine::Log("EffectController: no effect pool");
    return nullptr;
  }
  engine::GameObject* go = pool->Pool(index);
  if (!go) return nullptr;
  // Without a canvas or camera, a UIShow request falls back to the world position and leaves the
  // parent unchanged.
  if (UIShow && uiCanvas && mainCamera) {
    go->transform().SetParent(&uiCanvas->transform());
    position = mainCamera->WorldToScreenPoint(position);
  }
  go->transform().SetPosition(position);
  go->SetActive(defaultShow);
  if (auto* ps = go->GetComponent<engine::ParticleSystem>()) ps->Play();
  return go;
}
