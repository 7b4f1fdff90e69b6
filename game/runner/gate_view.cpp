// Taking a gate. The row is marked before any handler runs, so a second gate of the same row
// entered later, even in the same physics step, is refused.
#include "game/runner/gate_view.h"

#include "game/flow/controller.h"
#include "game/flow/effect_controller.h"
#include "game/runner/gates_view.h"
#include "platform/core/core.h"

void GateView::CheckGate() {
  if (isChecked) return;
  if (gatesView) gatesView->DoneChecking();
  isChecked = true;
  OnCheck.Raise(*this);
  if (Controller* hub = Controller::self->get(); hub && hub->effectController)
    hub->effectController->Show(transform().position() + engine::Vector3{0.0f, 3.0f, 0.0f}, 0, true,
                                false);
  gameObject().SetActive(false);
}
