// The shop page. Its lists start switched off, so that they are built only after SetPositions
// has told them where to come up.
#include "game/economy/ui_purchase.h"

#include "game/economy/incentive_pop_up.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/store_manager.h"
#include "game/services/analytics_service.h"
#include "game/ui/scroll_snap_layout_group.h"
#include "platform/core/game_object.h"
#include "platform/core/prefs.h"
#include "platform/scene/transform_tweens.h"
#include "platform/scene/tweens.h"

// Connects the two card lists, the purchase manager and the coin warning. Start positions each
// list at its stored card, switches both on and then listens to them; a card reported by a list
// goes through SelectIfOwned to the manager. The manager's OnSelectItem event, heard only while
// the page is enabled, leads to NotEnoughVC when currency is lacking.
void UIPurchase::Awake() {
  if (!Instance->get()) Instance = engine::Ref<UIPurchase>(this);
}

void UIPurchase::Start() {
  for (ScrollSnapLayoutGroup* list : {playerGroup.get(), stickGroup.get()})
    if (list) SetPositions(*list);
  for (ScrollSnapLayoutGroup* list : {playerGroup.get(), stickGroup.get()})
    if (list) list->gameObject().SetActive(true);
  // Subscribed after both lists are on, so a selection raised while they are being switched on
  // does not reach the handlers. OnDestroy removes these, matching Start.
  if (playerGroup)
    playerGroup->OnSelect.Add(this, &UIPurchase::Player_ScrollSnapLayoutGroup_OnSelect);
  if (stickGroup) stickGroup->OnSelect.Add(this, &UIPurchase::Stick_ScrollSnapLayoutGroup_OnSelect);
}

void UIPurchase::OnEnable() {
  AnalyticsService::Report("purchase_scene");
  PurchaseManager::OnSelectItem->Add(this, &UIPurchase::OnSelectItem);
}

void UIPurchase::OnDisable() {
  PurchaseManager::OnSelectItem->Remove(this, &UIPurchase::OnSelectItem);
}

void UIPurchase::OnDestroy() {
  if (playerGroup)
    playerGroup->OnSelect.Remove(this, &UIPurchase::Player_ScrollSnapLayoutGroup_OnSelect);
  if (stickGroup)
    stickGroup->OnSelect.Remove(this, &UIPurchase::Stick_ScrollSnapLayoutGroup_OnSelect);
}

void UIPurchase::SetPositions(ScrollSnapLayoutGroup& slg) {
  if (slg.items.empty() || !slg.items.front()) return;
  // The first card's key serves for the whole list: the value stored under it is compared with
  // each card's object name. With no match the list is not moved.
  const ItemInfo* first = slg.items.front()->GetComponent<ItemInfo>();
  if (!first) return;
  const std::string stored = engine::Prefs::GetString(first->key, "");
  for (const engine::Ref<engine::GameObject>& item : slg.items)
    if (item && item->name == stored) {
      slg.MoveTo(*item);
      return;
    }
}

void UIPurchase::SelectIfOwned(engine::GameObject& item) {
  // The object name doubles as the product id, so it must agree with the store as well as with the
  // name SetPositions looks for.
  if (!StoreManager::IsPurchased(item.name)) return;
  ItemInfo* info = item.GetComponent<ItemInfo>();
  PurchaseManager* manager = PurchaseManager::Instance->get();
  if (info && manager) manager->Select(*info, true);
}

void UIPurchase::Player_ScrollSnapLayoutGroup_OnSelect(engine::GameObject& item) {
  SelectIfOwned(item);
}

void UIPurchase::Stick_ScrollSnapLayoutGroup_OnSelect(engine::GameObject& item) {
  SelectIfOwned(item);
}

void UIPurchase::OnSelectItem(ItemInfo&, bool notEnoughCurrency) {
  if (notEnoughCurrency) NotEnoughVC();
}

void UIPurchase::NotEnoughVC() {
  if (IncentivePopUp* popUp = IncentivePopUp::Instance->get()) popUp->OpenCoinPopUp();
  // Killed where it stands: a new shake starts from wherever the counter is.
  if (notEnoughCurrencySequence.IsPlaying()) notEnoughCurrencySequence.Kill();
  engine::Transform* coin = coinRoot.get();
  if (!coin) return;
  // Three 0.1 s moves to local x -9, 9 and 0. The targets are absolute, so repeated interruptions
  // add up to no drift, and 0 must be the counter's resting x.
  notEnoughCurrencySequence = engine::Tweens::Sequence();
  notEnoughCurrencySequence.Append(engine::DOLocalMoveX(*coin, -9.0f, 0.1f))
      .Append(engine::DOLocalMoveX(*coin, 9.0f, 0.1f))
      .Append(engine::DOLocalMoveX(*coin, 0.0f, 0.1f));
}
