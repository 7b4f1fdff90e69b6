// A row learns its gates when enabled, and each gate learns its row.
#include "game/runner/gates_view.h"

#include "game/runner/gate_view.h"
#include "platform/core/core.h"

void GatesView::OnEnable() {
  gateViews.clear();
  for (GateView* gate : gameObject().GetComponentsInChildren<GateView>()) {
    gate->gatesView = this;
    gateViews.emplace_back(gate);
  }
}

void GatesView::DoneChecking() {
  for (const engine::Ref<GateView>& gate : gateViews)
    if (gate) gate->isChecked = true;
}
