// One item card of the shop: its id (the card object's lower-case name), its price copied from
// the store's record, the owned / not-owned look and the buy command bound to its button.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"
#include "platform/ui/fwd.h"

class ItemInfo final : public engine::Behaviour {
public:
  // Scene settings.
  std::string key;      // selected-item key of the card's category; the cards of one list share it
  bool buyable = true;  // false: the buy command only selects an owned item
  std::string itemDisplayName;
  engine::Ref<engine::Image> itemBGImage;
  engine::Ref<engine::Image> itemIconImage;
  engine::Ref<engine::Image> purchaseImage;
  engine::Ref<engine::Text> itemPriceText;  // may be absent
  engine::Ref<engine::Text> itemNameText;
  std::shared_ptr<engine::Sprite> itemIconSprite;
  std::shared_ptr<engine::Sprite> purchaseableBGSprite;  // the look of an item not owned
  std::shared_ptr<engine::Sprite> purchaseableSprite;
  std::shared_ptr<engine::Sprite> alreadyPurchasedBGSprite;  // the look of an owned item
  std::shared_ptr<engine::Sprite> alreadyPurchasedSprite;

  // Set at creation and before the first frame.
  std::string itemName;  // the item id
  int itemPrice = 0;     // 0 when the store has no record for the card

  void Awake() override;
  void Start() override;

  // Bound to the card's buy button. ignoreBuying comes from this card's buyable flag.
  void BuyCharacter(ItemInfo& itemInfo);
  void SetRef();
  void AlreadyPurchesed();
  void NotPurchased();
  const std::string& GetItemName() const { return itemName; }
  int GetItemPrice() const;
};
