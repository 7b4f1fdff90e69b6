// Balance labels. The play-screen label uses the short format; every other label shows the plain
// integer, so a player can count exactly what they have in the shop.
#include "game/economy/currency_displays.h"

#include <string>

#include "game/economy/currency_controller.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/store_manager.h"
#include "platform/scene/animator.h"
#include "platform/ui/text.h"

engine::Static<engine::Ref<UIGamePlayCurrency>> UIGamePlayCurrency::Instance;
engine::Static<engine::Ref<UIGameplayGemsCurrency>> UIGameplayGemsCurrency::Instance;
engine::Static<engine::Ref<UIPurchasePageCurrency>> UIPurchasePageCurrency::Instance;

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

int StoredCoins() {
  return StoreManager::GetBalance(StoreManager::DEFAULT_VIRTUAL_CURENCY);
}

}  // namespace

void UIGamePlayCurrency::Awake() {
  Instance = engine::Ref<UIGamePlayCurrency>(this);
}

void UIGamePlayCurrency::OnEnable() {
  // The counter sits on a panel that starts switched off, so it misses the balance handed over
  // at start-up and any change made while hidden: it catches up whenever it shows.
  Show(currencyText, CurrencyController::NumberFormat(StoredCoins()));
}

void UIGamePlayCurrency::UpdateCurrency(int balance) {
  if (UIGamePlayCurrency* label = Instance->get())
    Show(label->currencyText, CurrencyController::NumberFormat(balance));
}

void UIGameCurrencyBalance::OnEnable() {
  PurchaseManager::OnCurrencyBalanceChanged->Add(this, &UIGameCurrencyBalance::UpdateCurrency);
  PurchaseManager::OnNotEnoughCurrencyBalance->Add(this, &UIGameCurrencyBalance::ShakeCurrency);
  // Catches up with changes made while it was disabled.
  if (StoreManager::instance->get()) UpdateCurrency();
}

void UIGameCurrencyBalance::Start() {
  UpdateCurrency();
}

void UIGameCurrencyBalance::OnDisable() {
  PurchaseManager::OnCurrencyBalanceChanged->Remove(this, &UIGameCurrencyBalance::UpdateCurrency);
  PurchaseManager::OnNotEnoughCurrencyBalance->Remove(this, &UIGameCurrencyBalance::ShakeCurrency);
}

void UIGameCurrencyBalance::UpdateCurrency() {
  Show(currencyText, std::to_string(StoredCoins()));
}

void UIGameCurrencyBalance::ManualUpdateCurrency() {
  UpdateCurrency();
}

void UIGameCurrencyBalance::ShakeCurrency() {
  if (animator) animator->SetTrigger("notEnoughCurrency");
}

void UIGameplayGemsCurrency::Awake() {
  Instance = engine::Ref<UIGameplayGemsCurrency>(this);
}

void UIGameplayGemsCurrency::UpdateCurrency(int balance) {
  if (UIGameplayGemsCurrency* label = Instance->get())
    Show(label->currencyText, std::to_string(balance));
}

void UIPurchasePageCurrency::Awake() {
  if (!Instance->get()) Instance = engine::Ref<UIPurchasePageCurrency>(this);
}

void UIPurchasePageCurrency::UpdateCurrency(int balance) {
  if (UIPurchasePageCurrency* label = Instance->get())
    Show(label->currencyText, std::to_string(balance));
}

void UIPurchasePageCurrency::NotEnoughCurrency() {
  if (UIPurchasePageCurrency* label = Instance->get())
    if (label->anim) label->anim->SetTrigger("triggerNotEnoughRuby");
}
