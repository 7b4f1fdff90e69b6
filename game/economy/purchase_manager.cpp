// Selection and purchase of item cards. Select trusts the card's copied price for its balance test
// and leaves the second test, and the writes, to the store's Buy.
#include "game/economy/purchase_manager.h"

#include <algorithm>

#include "game/economy/currency_displays.h"
#include "game/economy/item_info.h"
#include "game/economy/store_manager.h"
#include "game/ui/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/prefs.h"
#include "platform/core/random.h"
#include "platform/media/texture_2d.h"

// The instance and the events belong to the class, so a label can subscribe to them before any
// manager exists.
engine::Static<engine::Ref<PurchaseManager>> PurchaseManager::Instance;
engine::Static<PurchaseManager::OnSelect> PurchaseManager::OnSelectItem;
engine::Static<engine::Event<>> PurchaseManager::OnCurrencyBalanceChanged;
engine::Static<engine::Event<>> PurchaseManager::OnNotEnoughCurrencyBalance;

void PurchaseManager::Awake() {
  if (!Instance->get()) Instance = engine::Ref<PurchaseManager>(this);
}

void PurchaseManager::OnEnable() {
  // Added once and kept for the life of the object, so a re-enabled service does not refresh
  // twice; the events drop the handlers when the object is destroyed.
  if (handlersAdded_) return;
  handlersAdded_ = true;
  StoreManager::OnStoreInitialized->Add(this, &PurchaseManager::OnStoreInitialized);
  StoreManager::OnPurchaseComplete->Add(this, &PurchaseManager::OnPurchaseComplete);
}

void PurchaseManager::Start() {
  GiveDefaultItem();
}

// Ownership is tested first, so choosing an owned item again costs nothing, whatever ignoreBuying
// says. Only an item that is not owned goes on to the price test and the purchase.
void PurchaseManager::Select(ItemInfo& itemInfo, bool ignoreBuying) {
  if (StoreManager::IsPurchased(itemInfo.itemName)) {
    Unlock(itemInfo);
    SetLastSelectedItem(itemInfo);
  } else if (ignoreBuying) {
    // Leaves without raising OnSelectItem, so listeners hear nothing of this attempt.
    return;
  } else if (StoreManager::GetBalance(StoreManager::DEFAULT_VIRTUAL_CURENCY) <
             itemInfo.GetItemPrice()) {
    // The true flag marks a selection refused for lack of coins; the card's look and the stored
    // selection stay as they were. The test is strict: at a price of 100, a balance of 99 comes
    // here and 100 buys.
    OnSelectItem->Raise(itemInfo, true);
    OnNotEnoughCurrencyBalance->Raise();
    return;
  } else {
    // The store's answer is not consulted: the card shows as owned and selected either way.
    StoreManager::Buy(itemInfo.itemName);
    Unlock(itemInfo);
    SetLastSelectedItem(itemInfo);
    // Belongs to the purchase branch alone; selecting an item already owned stays silent.
    if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->celebrate);
  }
  // Raised after the selection has been stored, so a listener that reads the card's key already
  // finds the new item.
  OnSelectItem->Raise(itemInfo, false);
}

void PurchaseManager::Unlock(ItemInfo& info) {
  engine::Log(std::string(36, '+'));
  info.AlreadyPurchesed();
}

void PurchaseManager::Lock(ItemInfo& info) {
  info.NotPurchased();
}

void PurchaseManager::SetLastSelectedItem(const ItemInfo& info) {
  // The cards of one list share a key, so each selection overwrites the previous one of that list
  // and leaves other lists alone.
  engine::Prefs::SetString(info.key, info.itemName);
  engine::Log(info.key + " item name " + info.itemName);
}

// Only reads: the default is returned but not stored, unlike in GetCurrentItemId.
std::string PurchaseManager::GetLastSelectedItem(std::string_view key,
                                                 std::string_view defaultItem) const {
  std::string stored = engine::Prefs::GetString(key);
  return stored.empty() ? std::string(defaultItem) : stored;
}

ItemInfo* PurchaseManager::GetLastSelectedItem(const std::vector<ItemInfo*>& infos,
                                               std::string_view key) const {
  if (infos.empty()) return nullptr;
  const std::string stored = engine::Prefs::GetString(key);
  const auto it = std::find_if(infos.begin(), infos.end(),
                               [&](const ItemInfo* info) { return info->itemName == stored; });
  // Falls back to the first card when nothing is stored or the stored id is not in this list, so
  // the order of the list decides the default. The entries must not be null, since the search
  // reads each one's name.
  return it != infos.end() ? *it : infos.front();
}

std::string PurchaseManager::GetCurrentItemId(std::string_view key, std::string_view defaultItem) {
  std::string stored = engine::Prefs::GetString(key);
  engine::Log("ITEM ID " + stored);
  if (!stored.empty()) return stored;
  // The first default becomes the stored selection. If nothing is stored and the call passes
  // "panda", a later call with "fox" still returns "panda".
  engine::Prefs::SetString(key, defaultItem);
  return std::string(defaultItem);
}

// Answers like the two-argument GetLastSelectedItem and stores nothing; it also logs the stored id
// and the one returned.
std::string PurchaseManager::LoggedCurrentId(std::string_view key,
                                             std::string_view defaultItem) const {
  const std::string stored = engine::Prefs::GetString(key);
  engine::Log("ITEM ID " + stored);
  std::string id = stored.empty() ? std::string(defaultItem) : stored;
  engine::Log(id);
  return id;
}

engine::Prefab* PurchaseManager::GetItemInfo(std::string_view path, std::string_view itemId,
                                             std::string_view /*key*/) const {
  // Path and id are joined without a separator, so a folder path must bring its own slash:
  // "items/" and "panda" load "items/panda".
  return engine::Resources::Load<engine::Prefab>(std::string(path) + std::string(itemId));
}

// Here the key comes before the item id, the reverse of GetItemInfo. Both are string views, so
// swapped arguments still compile.
engine::Texture2D* PurchaseManager::GetTextureFromResource(std::string_view path,
                                                           std::string_view /*key*/,
                                                           std::string_view itemId) const {
  return engine::Resources::Load<engine::Texture2D>(std::string(path) + std::string(itemId));
}

void PurchaseManager::CheckLockUnlock(const std::vector<engine::GameObject*>& infos) {
  for (engine::GameObject* object : infos) {
    ItemInfo* info = object ? object->GetComponent<ItemInfo>() : nullptr;
    // Empty entries and objects without a card are passed over, so the list may hold other objects
    // too. A card's name is set in its Awake, so the cards should have been created by then.
    if (!info) continue;
    if (StoreManager::IsPurchased(info->itemName))
      Unlock(*info);
    else
      info->NotPurchased();
  }
}

bool PurchaseManager::IsCharacterAvailable() const {
  const StoreManager* store = StoreManager::instance->get();
  if (!store) return false;
  const int balance = StoreManager::GetBalance(StoreManager::DEFAULT_VIRTUAL_CURENCY);
  return std::any_of(store->nonConsumableProducts.begin(), store->nonConsumableProducts.end(),
                     [&](const NonConsumableProduct& record) {
                       // A price equal to the balance is affordable. The price is compared first,
                       // so ownership is looked up only for items within the balance, and the scan
                       // ends at the first match.
                       return record.price <= balance && !StoreManager::IsPurchased(record.id);
                     });
}

ItemInfo* PurchaseManager::UnlockRandomCharacter(std::string_view path, std::string_view /*key*/) {
  // The list is a member and keeps the ids of the previous call, which may have been bought since,
  // so it is rebuilt each time.
  notPurchasedItemList.clear();
  if (const StoreManager* store = StoreManager::instance->get()) {
    for (const NonConsumableProduct& record : store->nonConsumableProducts)
      if (!StoreManager::IsPurchased(record.id)) notPurchasedItemList.push_back(record.id);
  }
  if (notPurchasedItemList.empty()) {
    engine::Log("PurchaseManager - every item is owned; nothing to unlock");
    return nullptr;
  }
  // The return above guarantees at least one entry, so the range is not empty.
  const int index = engine::Random::Range(0, static_cast<int>(notPurchasedItemList.size()));
  // Copied rather than referenced, so the id stays valid even if the list is rebuilt while Buy
  // runs.
  const std::string id = notPurchasedItemList[static_cast<std::size_t>(index)];
  StoreManager::Buy(id);
  engine::Log(id);
  const engine::Prefab* prefab = GetItemInfo(path, id, {});
  // The card returned is the one on the prefab's template, not one on screen. Null means that no
  // prefab or no card was found at that path; Buy has been called by then in either case.
  return prefab ? prefab->Template().GetComponent<ItemInfo>() : nullptr;
}

void PurchaseManager::GiveDefaultItem() {
  // Reached from both Start and OnStoreInitialized, so the item is given whichever comes first;
  // the test skips the gift once the item counts as owned.
  if (!StoreManager::IsPurchased(DEFAULT_ITEM))
    StoreManager::GiveProduct(std::string(DEFAULT_ITEM), 1);
}

void PurchaseManager::OnStoreInitialized() {
  GiveDefaultItem();
  engine::Log("OnStoreInitialized");
}

void PurchaseManager::OnPurchaseComplete(const std::string& /*id*/, bool /*success*/) {
  // The play-screen counter does not listen to the event below, so it is handed the balance
  // directly.
  UIGamePlayCurrency::UpdateCurrency(
      StoreManager::GetBalance(StoreManager::DEFAULT_VIRTUAL_CURENCY));
  // The plain-number labels re-read the stored balance when this is raised, so the store must have
  // written it before reporting the purchase.
  OnCurrencyBalanceChanged->Raise();
}
