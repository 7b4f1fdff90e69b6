/*
 * Forwards the animation event to the hub's UI controller, or logs and drops it when either is
 * missing.
 */
#include "game/util/animation_events.h"

#include "game/flow/controller.h"
#include "game/flow/ui_controller.h"
#include "platform/core/log.h"

void AnimationEvents::OnHideMenu() {
  Controller* hub = Controller::self->get();
  if (!hub || !hub->uiController) {
    engine::Log("AnimationEvents: OnHideMenu needs the hub with its UI controller");
    return;
  }
  hub->uiController->OnHideMenu();
}
