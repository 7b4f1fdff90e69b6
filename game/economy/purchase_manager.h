// The catalogue service: selects, buys and unlocks item cards, remembers the selected item of
// each category, grants the default item and turns every store change into a refresh of the
// balance labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/resources.h"
#include "platform/media/fwd.h"

class ItemInfo;

class PurchaseManager final : public engine::Behaviour {
public:
  // notEnoughCurrency true: the player chose an item they cannot afford; false: info is now the
  // selected item of its category (perhaps just bought).
  using OnSelect = engine::Event<ItemInfo&, bool>;

  static constexpr std::string_view DEFAULT_ITEM = "Weapon1";

  static engine::Static<engine::Ref<PurchaseManager>> Instance;
  static engine::Static<OnSelect> OnSelectItem;
  static engine::Static<engine::Event<>> OnCurrencyBalanceChanged;
  static engine::Static<engine::Event<>> OnNotEnoughCurrencyBalance;

  std::vector<std::string> notPurchasedItemList;  // scratch list of the random unlock

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void Select(ItemInfo& itemInfo, bool ignoreBuying);
  void Unlock(ItemInfo& info);
  void Lock(ItemInfo& info);
  void SetLastSelectedItem(const ItemInfo& info);
  std::string GetLastSelectedItem(std::string_view key, std::string_view defaultItem) const;
  // The first card whose itemName is stored under key; the first card when none matches; null
  // for an empty list.
  ItemInfo* GetLastSelectedItem(const std::vector<ItemInfo*>& infos, std::string_view key) const;
  std::string GetCurrentItemId(std::string_view key, std::string_view defaultItem);
  // The resource at path + the selected id (defaultItem when none); null when there is none of
  // kind T.
  template <class T>
  T* GetCurrentItemInfo(std::string_view path, std::string_view key, std::string_view defaultItem);
  // The object template at path + itemId; key is not used.
  engine::Prefab* GetItemInfo(std::string_view path, std::string_view itemId,
                              std::string_view key) const;
  // The texture at path + itemId; key is not used.
  engine::Texture2D* GetTextureFromResource(std::string_view path, std::string_view key,
                                            std::string_view itemId) const;
  // For each card object: owned cards unlock, the others show as not purchased.
  void CheckLockUnlock(const std::vector<engine::GameObject*>& infos);
  // An item record that the balance pays for and that is not owned yet.
  bool IsCharacterAvailable() const;
  // Buys a random item not owned yet and returns the card of its template; null when every item
  // is owned (logged) or the template is missing.
  ItemInfo* UnlockRandomCharacter(std::string_view path, std::string_view key);
  void GiveDefaultItem();
  void OnStoreInitialized();
  // Refresh after every store change, whatever the id and the outcome.
  void OnPurchaseComplete(const std::string& id, bool success);

private:
  std::string LoggedCurrentId(std::string_view key, std::string_view defaultItem) const;
  bool handlersAdded_ = false;
};

template <class T>
T* PurchaseManager::GetCurrentItemInfo(std::string_view path, std::string_view key,
                                       std::string_view defaultItem) {
  return engine::Resources::Load<T>(std::string(path) + LoggedCurrentId(key, defaultItem));
}
