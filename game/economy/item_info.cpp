// Item card set-up and its buy command.
#include "game/economy/item_info.h"

#include <cctype>

#include "game/economy/purchase_manager.h"
#include "game/economy/store_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

void ShowSprite(const engine::Ref<engine::Image>& image,
                const std::shared_ptr<engine::Sprite>& sprite) {
  // A missing image is skipped, but a null sprite is still assigned and replaces the picture shown
  // before.
  if (image) image->sprite = sprite;
}

}  // namespace

// The id has to be ready before Start, which uses it to find the store's record and to ask for
// ownership.
void ItemInfo::Awake() {
  itemName = gameObject().name;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold. "Panda" becomes "panda", matching the lower-case ids of the store.
  for (char& c : itemName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void ItemInfo::Start() {
  SetRef();
  if (StoreManager::IsPurchased(itemName))
    AlreadyPurchesed();
  else
    NotPurchased();
}

void ItemInfo::BuyCharacter(ItemInfo& itemInfo) {
  if (StoreManager::IsPurchased(itemInfo.itemName)) {
    engine::Log("_________ Already Purchesed! _________");
    return;
  }
  if (PurchaseManager* manager = PurchaseManager::Instance->get())
    manager->Select(itemInfo, !buyable);
}

void ItemInfo::SetRef() {
  ShowSprite(itemIconImage, itemIconSprite);
  if (itemNameText) itemNameText->text = itemDisplayName;
  // Every record is visited: with duplicate ids the last one wins.
  if (const StoreManager* store = StoreManager::instance->get()) {
    for (const NonConsumableProduct& record : store->nonConsumableProducts)
      if (record.id == itemName) {
        // PurchaseManager::Select tests the balance against this copy, so a price changed in the
        // store later counts only after SetRef runs again.
        itemPrice = record.price;
        if (itemPriceText) itemPriceText->text = std::to_string(record.price);
      }
  }
}

// Changes the card's pictures only; ownership itself is kept by the store.
void ItemInfo::AlreadyPurchesed() {
  engine::Log(std::string(36, '-'));
  ShowSprite(itemBGImage, alreadyPurchasedBGSprite);
  ShowSprite(purchaseImage, alreadyPurchasedSprite);
}

void ItemInfo::NotPurchased() {
  ShowSprite(itemBGImage, purchaseableBGSprite);
  ShowSprite(purchaseImage, purchaseableSprite);
}

int ItemInfo::GetItemPrice() const {
  engine::Log("itemPrice:             " + std::to_string(itemPrice));
  return itemPrice;
}
