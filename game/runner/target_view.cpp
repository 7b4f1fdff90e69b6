// The target outfit is read when the figure is enabled; later changes to its pieces count only
// after it is enabled again.
#include "game/runner/target_view.h"

#include "game/flow/controller.h"
#include "game/flow/ui_controller.h"
#include "game/runner/player_costume_view.h"
#include "platform/core/core.h"
#include "platform/ui/text.h"

void TargetView::OnEnable() {
  playerCostumeViews.clear();
  for (PlayerCostumeView* piece : gameObject().GetComponentsInChildren<PlayerCostumeView>())
    playerCostumeViews.emplace_back(piece);
}

void TargetView::Start() {
  Controller* hub = Controller::self->get();
  if (hub && hub->uiController && hub->uiController->targetNameText)
    hub->uiController->targetNameText->text = targetName;
}
