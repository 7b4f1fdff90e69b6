// What an item card shows: its icon, name and price from the store's record before the first
// frame, the not-owned pictures until it is bought and the owned pictures from then on.
#include "game/economy/item_info.h"

#include "economy_world.h"
#include "platform/media/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

using engine::Sprite;
using engine::SpriteShape;

// Builds complete item cards with known sprites and checks which ones the card puts into its
// images as ownership changes. Store records and ownership flags are prepared before the first
// Step, because the card takes its price and initial look from them.
class ItemInfoTest : public EconomyWorld {
protected:
  // A card laid out as the shop's card template: background, icon, state badge, two labels.
  ItemInfo& MakeFullCard(const std::string& name, bool withPriceLabel = true) {
    // Lives until the function returns, so all fields are filled in before the card wakes.
    engine::DeferredWake wake;
    auto& root = engine::RectTransform::Create(name);
    auto& card = root.gameObject().AddComponent<ItemInfo>();
    auto part = [&](const char* partName) -> engine::GameObject& {
      return engine::RectTransform::Create(partName, &root.gameObject().transform()).gameObject();
    };
    card.key = "SELECTED_PLAYER";
    card.itemDisplayName = "Mia";
    card.itemBGImage = &part("Background").AddComponent<engine::Image>();
    card.itemIconImage = &part("Icon").AddComponent<engine::Image>();
    card.purchaseImage = &part("State").AddComponent<engine::Image>();
    card.itemNameText = &part("Name").AddComponent<engine::Text>();
    // Without the label the pointer stays unset, which the card must tolerate when it shows its
    // price.
    if (withPriceLabel) card.itemPriceText = &part("Price").AddComponent<engine::Text>();
    card.itemIconSprite = icon;
    card.purchaseableBGSprite = lockedBG;
    card.purchaseableSprite = locked;
    card.alreadyPurchasedBGSprite = ownedBG;
    card.alreadyPurchasedSprite = owned;
    return card;
  }

  // All five sprites are separate objects and are compared by pointer, so a picture placed in the
  // wrong image fails the test.
  std::shared_ptr<Sprite> icon = Sprite::CreateShape(SpriteShape::Star, {1, 1, 0, 1});
  std::shared_ptr<Sprite> lockedBG =
      Sprite::CreateShape(SpriteShape::Square, {0.5f, 0.5f, 0.5f, 1});
  std::shared_ptr<Sprite> locked = Sprite::CreateShape(SpriteShape::Cross, {1, 0, 0, 1});
  std::shared_ptr<Sprite> ownedBG = Sprite::CreateShape(SpriteShape::Square, {0, 1, 0, 1});
  std::shared_ptr<Sprite> owned = Sprite::CreateShape(SpriteShape::Check, {0, 1, 0, 1});
};

TEST_F(ItemInfoTest, ACardShowsItsRecordAndTurnsOwnedWhenBought) {
  MakeStore({{"hero2", CurrencyType::VIRTUAL, 500, ""}});
  MakeManager();
  // The object is named "Hero2" but the record "hero2"; finding the price 500 shows that the card
  // lower-cases its name for the lookup.
  ItemInfo& card = MakeFullCard("Hero2");
  Step();
  EXPECT_EQ(card.itemIconImage->sprite, icon);
  EXPECT_EQ(card.itemNameText->text, "Mia");
  EXPECT_EQ(card.itemPriceText->text, "500");
  EXPECT_EQ(card.itemBGImage->sprite, lockedBG);
  EXPECT_EQ(card.purchaseImage->sprite, locked);

  SetCoins(600);
  // No frame runs before the checks, so both pictures must change within the purchase itself; 600
  // - 500 leaves 100 coins.
  card.BuyCharacter(card);
  EXPECT_EQ(card.itemBGImage->sprite, ownedBG);
  EXPECT_EQ(card.purchaseImage->sprite, owned);
  EXPECT_EQ(Coins(), 100);
}

TEST_F(ItemInfoTest, AnOwnedCardStartsOwnedAndACardWithoutRecordOrPriceLabelStillWorks) {
  // Stored before the card exists, so it starts with the owned pictures without a purchase event.
  engine::Prefs::SetInt("hero2", 1);
  MakeStore({{"hero2", CurrencyType::VIRTUAL, 500, ""}});
  ItemInfo& ownedCard = MakeFullCard("hero2");
  // No record exists for hero8, so its price stays 0, yet it keeps its name and the not-owned
  // picture.
  ItemInfo& bare = MakeFullCard("hero8", /*withPriceLabel=*/false);
  Step();
  EXPECT_EQ(ownedCard.itemBGImage->sprite, ownedBG);
  EXPECT_EQ(ownedCard.purchaseImage->sprite, owned);
  EXPECT_EQ(bare.itemPrice, 0);
  EXPECT_EQ(bare.itemNameText->text, "Mia");
  EXPECT_EQ(bare.purchaseImage->sprite, locked);
}

}  // namespace
