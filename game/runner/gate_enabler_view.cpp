// Item lookup for a taken gate. A gate naming no costume object of the player is an authoring
// slip: it is logged and the gate gives nothing (the row still closes), rather than dressing the
// character in something arbitrary.
#include "game/runner/gate_enabler_view.h"

#include "game/flow/controller.h"
#include "game/flow/player_controller.h"
#include "game/runner/gate_view.h"
#include "game/runner/player_view.h"
#include "platform/core/core.h"

void GateEnablerView::OnEnable() {
  gateView = GetComponent<GateView>();
  if (gateView) gateView->OnCheck.Add(this, &GateEnablerView::OnCheck);
}

void GateEnablerView::OnDisable() {
  if (gateView) gateView->OnCheck.Remove(this, &GateEnablerView::OnCheck);
}

void GateEnablerView::OnCheck(GateView&) {
  Controller* hub = Controller::self->get();
  PlayerView* player =
      hub && hub->playerController ? hub->playerController->playerView.get() : nullptr;
  if (!player) {
    engine::Log("GateEnablerView: no player registered, gate \"" + name() + "\" gives nothing");
    return;
  }
  for (PlayerView::Variation* variation : player->Variations()) {
    for (const engine::Ref<engine::GameObject>& item : *variation) {
      if (item && item->name == toEnable) {
        player->ApplyEnabler(*variation, *item);
        return;
      }
    }
  }
  engine::Log("GateEnablerView: gate \"" + name() + "\" offers \"" + toEnable +
              "\", which no costume object of the player is named; nothing is put on");
}
