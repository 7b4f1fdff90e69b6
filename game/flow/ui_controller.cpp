// Panel switching of the game scene.
#include "game/flow/ui_controller.h"

#include "game/economy/currency_displays.h"
#include "game/flow/event_controller.h"
#include "game/flow/global_data.h"
#include "game/services/pref_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/prefs.h"

void UIController::Start() {
  UIGamePlayCurrency::UpdateCurrency(engine::Prefs::GetInt(PrefKeys::VIRTUAL_CURRENCY, 0));
  // Copied once, so later movement of coinPoint is not followed.
  if (coinWorldPoint && coinPoint) coinWorldPoint->SetPosition(coinPoint->position());
}

void UIController::HideMenu() {
  if (menu) menu->SetActive(false);
  if (gamePlay) gamePlay->SetActive(true);
}

void UIController::OnHideMenu() {
  // Panels and flag change before the event goes out, so its listeners already find the play
  // running.
  HideMenu();
  GlobalData::isInGamePlay = true;
  EventController::OnGameStart->Raise();
}

void UIController::ShowGameOver() {
  // The play panel goes off first, so it is already inactive when the result screen opens.
  if (gamePlay) gamePlay->SetActive(false);
  if (gameOver) gameOver->SetActive(true);
}
