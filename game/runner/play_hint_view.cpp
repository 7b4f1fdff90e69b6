/*
 * Keeps the label's text equal to the pick or run hint by polling the registered player's mode
 * each frame, and writes only when the text differs.
 */
#include "game/runner/play_hint_view.h"

#include "game/flow/controller.h"
#include "game/flow/player_controller.h"
#include "game/runner/player_view.h"
#include "platform/ui/text.h"

void PlayHintView::Update() {
  if (!text) return;
  Controller* hub = Controller::self.get().get();
  const PlayerView* player =
      hub && hub->playerController ? hub->playerController->playerView.get() : nullptr;
  if (!player) return;
  const std::string& wanted = player->enableWait ? pickHint : runHint;
  if (text->text != wanted) text->text = wanted;
}
