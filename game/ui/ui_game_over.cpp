// The result screen. It is shown before the game controller advances the level, so the level
// index read here is the one just played.
#include "game/ui/ui_game_over.h"

#include <algorithm>
#include <string>

#include "game/economy/ad_service.h"
#include "game/economy/store_manager.h"
#include "game/flow/controller.h"
#include "game/flow/level_controller.h"
#include "game/ui/navigation.h"
#include "game/ui/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace {
// Fills the result screen each time it is switched on and carries out its buttons. OnEnable picks
// the won or lost objects, writes the level number, starts ShowStars and resets the coin amount
// and coinsCollected_, the flag OnCollectCoins uses to credit once per showing. Object references
// may be empty, in which case SetActive skips them.
void SetActive(const engine::Ref<engine::GameObject>& go, bool value) {
  if (engine::GameObject* g = go.get()) g->SetActive(value);
}
}  // namespace

void UIGameOver::Awake() {
  Instance = engine::Ref<UIGameOver>(this);
}

void UIGameOver::OnEnable() {
  // Stays false without a hub or level controller, so the screen then shows the loss variant.
  bool win = false;
  if (Controller* hub = Controller::self->get(); hub && hub->levelController)
    win = hub->levelController->win;
  SetActive(winButton, win);
  SetActive(winLabel, win);
  SetActive(failLabel, !win);
  SetActive(failButton, !win);

  const int level = LevelController::GetCurrentLevelIndex();
  // The index counts from 0 and the text from 1: index 0 gives "LEVEL 1".
  if (engine::Text* t = levelText.get()) t->text = "LEVEL " + std::to_string(level + 1);

  starNumber = LevelController::GetLevelStar(level);
  StartCoroutine(ShowStars(starNumber));

  collectedCoin = kLevelCoins;
  coinsCollected_ = false;
}

void UIGameOver::Collect() {
  SetActive(coinGetEffect, true);
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->bonus);
}

void UIGameOver::OnCollectCoins() {
  if (!coinsCollected_) {
    // Set before the credit; a later press skips the credit but still asks for the reload.
    coinsCollected_ = true;
    StoreManager::GiveProduct(std::string(StoreManager::DEFAULT_VIRTUAL_CURENCY), collectedCoin);
  }
  Navigation::Load(0, true, 0);
}

void UIGameOver::NoThanks() {
  Navigation::Load(0, true, 0);
  if (AdService* ads = AdService::Instance->get()) ads->CheckToShowFullScreenAd();
}

void UIGameOver::WatchAdAndRevive() {
  if (AdService* ads = AdService::Instance->get())
    ads->ShowVideoAd([](bool) { Navigation::Load(0, true, 0); });
}

engine::Routine UIGameOver::ShowStars(int count) {
  // Never more stars than there are star objects.
  const int shown = std::min(count, static_cast<int>(stars.size()));
  // With 3 stored stars and 2 star objects, shown is 2; a count of 0 or less lights nothing.
  for (int i = 0; i < shown; ++i) {
    SetActive(stars[static_cast<std::size_t>(i)], true);
    co_await engine::WaitForSeconds{0.2f};
  }
  co_await engine::NextFrame{};
}

engine::Routine UIGameOver::IE_ShowNoThanksButton() {
  SetActive(noThanks, false);
  co_await engine::WaitForSeconds{3.0f};
  SetActive(noThanks, true);
}
