// Both queries are asked every opening, so a fresh install stamps its first daily-offer time here
// and the first-time offer covers the first six hours.
#include "game/economy/ui_free_gift_offer.h"

#include "game/economy/incentive_service.h"
#include "platform/core/game_object.h"

void UIFreeGiftOffer::Start() {
  engine::GameObject* offer = button.get();
  if (!offer) return;
  IncentiveService* incentives = IncentiveService::Instance->get();
  bool due = false;
  if (incentives) {
    const bool firstTime = incentives->IsToShowFirstTimeOffer();
    const bool daily = incentives->IsToShowDailyOffer();
    due = firstTime || daily;
  }
  offer->SetActive(due);
}

void UIFreeGiftOffer::Taken() {
  if (engine::GameObject* offer = button.get()) offer->SetActive(false);
}
