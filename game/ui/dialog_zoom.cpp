// The dialogs' zoom steps, built on the timed zoom and fade of Actions. The Refs are parameters
// by value, so they live in the routine's frame for as long as it runs.
#include "game/ui/dialog_zoom.h"

#include "game/util/actions.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace DialogZoom {

engine::Routine In(engine::Behaviour& owner, engine::Ref<engine::Image> panel,
                   engine::Ref<engine::GameObject> box, engine::Vector3 settled) {
  engine::Ref<engine::Behaviour> self(owner);
  if (panel) owner.StartCoroutine(Actions::FadeTo(*panel, kPanelAlpha, kStepTime));
  if (box) box->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  if (box) co_await Actions::ZoomTo(*box, kSwell, kStepTime);
  if (self && box) self->StartCoroutine(Actions::ZoomTo(*box, settled, kStepTime));
}

engine::Routine Out(engine::Behaviour& owner, engine::Ref<engine::Image> panel,
                    engine::Ref<engine::GameObject> box) {
  if (panel) owner.StartCoroutine(Actions::FadeTo(*panel, 0.0f, kStepTime));
  if (box) co_await Actions::ZoomTo(*box, kSwell, kStepTime);
  if (box) co_await Actions::ZoomTo(*box, {0.0f, 0.0f, 0.0f}, kStepTime);
}

}  // namespace DialogZoom
