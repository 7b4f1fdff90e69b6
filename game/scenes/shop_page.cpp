// The shop page's objects. The lists are laid out here as an editor would save them (items found
// and spaced) and start switched off; the page switches them on once it has chosen the card each
// list comes up at.
#include "game/scenes/shop_page.h"

#include <string>

#include "game/content/shop_catalog.h"
#include "game/economy/currency_displays.h"
#include "game/economy/item_info.h"
#include "game/economy/ui_purchase.h"
#include "game/scenes/art.h"
#include "game/scenes/balance_label.h"
#include "game/scenes/ui_kit.h"
#include "game/ui/scroll_snap_layout_group.h"
#include "game/ui/ui_button.h"
#include "game/ui/ui_page.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/media/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

using engine::GameObject;
using engine::Transform;

namespace {

constexpr engine::Color kCard{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kOwned{0.30f, 0.78f, 0.45f, 1.0f};
constexpr engine::Color kLocked{0.55f, 0.52f, 0.62f, 1.0f};
constexpr engine::Color kCoin{1.0f, 0.8f, 0.2f, 1.0f};
constexpr float kSpacing = 210.0f;

// A colour per card, so that neighbouring cards read apart.
engine::Color CardColour(int index, bool players) {
  static const engine::Color palette[] = {{0.98f, 0.42f, 0.62f, 1}, {0.36f, 0.62f, 0.98f, 1},
                                          {0.98f, 0.66f, 0.25f, 1}, {0.55f, 0.40f, 0.90f, 1},
                                          {0.25f, 0.80f, 0.75f, 1}, {0.95f, 0.35f, 0.30f, 1}};
  // Sticks start three colours further on, so cards at the same place in the two lists differ:
  // index 0 takes entry 0 for players and entry 3 for sticks. The remainder wraps longer lists, so
  // index 6 repeats index 0. The index must not be negative.
  return palette[(index + (players ? 0 : 3)) % 6];
}

// Builds the card's parts and hands their addresses to its ItemInfo. The name and price labels are
// created empty here, and both looks of the buy button and the background go in as pairs of
// sprites for the owned and unowned states.
void BuildCard(Transform& panel, const ShopItem& item, const std::string& key, int index,
               bool players) {
  engine::RectTransform& rect = engine::RectTransform::Create(item.name, &panel);
  rect.SetSizeDelta({150, 190});
  GameObject& card = rect.gameObject();
  engine::Image& background = card.AddComponent<engine::Image>();
  background.color = kCard;
  background.sprite = Art::Icon(engine::SpriteShape::RoundedSquare, engine::Colors::white);
  auto& info = card.AddComponent<ItemInfo>();
  // The key belongs to the list, so each card built from that list carries the same one. The
  // object's name comes from the item's name, while the display name is passed on separately.
  info.key = key;
  info.buyable = item.buyable;
  info.itemDisplayName = item.displayName;
  info.itemBGImage = &background;
  engine::Image& icon = UIKit::Rect("Icon", card.transform(), {0.5f, 0.5f}, {0, 30}, {90, 90},
                                    CardColour(index, players));
  info.itemIconImage = &icon;
  // The shape tells the two lists apart, circles for characters and rounded squares for sticks.
  // The art is white so that the card colour given to the icon image above sets the tint.
  info.itemIconSprite =
      Art::Icon(players ? engine::SpriteShape::Circle : engine::SpriteShape::RoundedSquare,
                engine::Colors::white);
  info.itemNameText =
      &UIKit::Label("Name", card.transform(), {0.5f, 0.5f}, {0, -40}, {140, 30}, "", 22);
  // The buy button shows the price while the card is not owned and a tick once it is.
  ItemInfo* self = &info;
  // The caption is left empty because the price gets a label of its own below. The handler keeps a
  // pointer to the ItemInfo on the card, which is the button's parent, so button and target go
  // together.
  engine::Button& buy =
      UIKit::Button("Buy", card.transform(), {0.5f, 0.5f}, {0, -78}, {130, 40}, "",
                    engine::Colors::white, [self] { self->BuyCharacter(*self); });
  // UIKit::Button puts the Button component on the same object as its face image, so this lookup
  // finds the face. A change to that layout would leave this pointer null.
  info.purchaseImage = buy.GetComponent<engine::Image>();
  info.itemPriceText = &UIKit::Label("Price", buy.transform(), {0.5f, 0.5f}, {0, 0}, {120, 36}, "",
                                     22, engine::Colors::white);
  // These two sprites carry their own colour, grey for unowned and green for owned. That is why
  // the button was made with a white face: another colour there would tint them.
  info.purchaseableSprite = Art::Icon(engine::SpriteShape::RoundedSquare, kLocked);
  info.alreadyPurchasedSprite = Art::Icon(engine::SpriteShape::RoundedSquare, kOwned);
  info.purchaseableBGSprite = Art::Icon(engine::SpriteShape::RoundedSquare, engine::Colors::white);
  info.alreadyPurchasedBGSprite =
      Art::Icon(engine::SpriteShape::RoundedSquare, {1.0f, 0.95f, 0.75f, 1.0f});
}

// Builds one carousel in a fixed order: the panels first, then the cards inside them, then the
// search for the items and their spacing. The holder stays active and keeps the place on the page,
// while the list inside it is created switched off.
ScrollSnapLayoutGroup& BuildList(Transform& page, const std::string& name, const ShopList& list,
                                 float y, bool players) {
  GameObject& holder = UIKit::Box(name + " Holder", page, {0.5f, 0.5f}, {0, y}, {720, 380});
  engine::RectTransform& view = engine::RectTransform::Create(name, &holder.transform(), false);
  view.gameObject().AddComponent<engine::Image>();
  view.gameObject().AddComponent<engine::ScrollRect>();
  auto& group = view.gameObject().AddComponent<ScrollSnapLayoutGroup>();
  // Has to come before the loop, which parents the cards to the group's scroll panel.
  group.CreateAllPanels();
  group.spacing = kSpacing;
  // At this size a card of 150 by 190 measures 217.5 by 275.5, which still fits the holder's
  // height of 380.
  group.selectedSize = 1.45f;
  group.deselectedSize = 1.0f;
  for (std::size_t i = 0; i < list.items.size(); ++i)
    BuildCard(group.scrollPanel->transform(), list.items[i], list.key, static_cast<int>(i),
              players);
  // What an editor would have saved: the items and their places.
  group.SetItems();
  // Needs the items found by the call above and the spacing set earlier, so a card added after
  // this point would have no place in the row.
  group.SetHorizontalSpacing();
  return group;
}

void BuildShopPage(GameObject& root, const ShopCatalog& catalog, UIButton& commands) {
  // The root must already have a RectTransform, as the result is used without a check; the
  // template's builder adds one before calling this function.
  engine::RectTransform& rect = *root.GetComponent<engine::RectTransform>();
  rect.Stretch();
  root.AddComponent<UIPage>();
  UIKit::Rect("Background", root.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280},
              {0.99f, 0.93f, 0.96f, 1.0f})
      .rectTransform()
      .Stretch();
  UIKit::Label("Title", root.transform(), {0.5f, 1.0f}, {0, -90}, {400, 90}, "SHOP", 64,
               UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;

  GameObject& counter =
      UIKit::Box("Coin Counter", root.transform(), {1.0f, 1.0f}, {-110, -90}, {240, 70});
  // The shaken part rests at its parent's centre, so that the shake ends where it started.
  GameObject& coins = UIKit::Box("Coin Root", counter.transform(), {0.5f, 0.5f}, {0, 0}, {240, 70});
  UIKit::Rect("Coin Icon", coins.transform(), {0.5f, 0.5f}, {-80, 0}, {50, 50}, kCoin).sprite =
      Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
  engine::Text& balance =
      UIKit::Label("Coins", coins.transform(), {0.5f, 0.5f}, {30, 0}, {160, 60}, "0", 40);
  // One label serves both the balance component and the page's currency display, so a change to
  // its object affects both.
  AddBalanceLabel(balance);
  coins.AddComponent<UIPurchasePageCurrency>().currencyText = &balance;

  UIKit::Label("Players Title", root.transform(), {0.5f, 0.5f}, {0, 420}, {600, 50}, "CHARACTERS",
               34);
  UIKit::Label("Sticks Title", root.transform(), {0.5f, 0.5f}, {0, -80}, {600, 50}, "STICKS", 34);

  auto& page = root.AddComponent<UIPurchase>();
  page.coinRoot = &coins.transform();
  // A holder is 380 high, so the player list spans 20 to 400 around y = 210 and the stick list
  // -480 to -100 around y = -290. The titles at 420 and -80 sit at their upper edges; move a title
  // along with its list.
  page.playerGroup = &BuildList(root.transform(), "Player List", catalog.players, 210, true);
  page.stickGroup = &BuildList(root.transform(), "Stick List", catalog.sticks, -290, false);

  // The parameter is itself a reference, so the capture refers to the caller's UIButton, which has
  // to outlive the page. On a page 1280 high the button ends at -480, just where the stick holder
  // begins.
  UIKit::Button("Back Button", root.transform(), {0.5f, 0.0f}, {0, 110}, {320, 100}, "BACK",
                {0.45f, 0.4f, 0.6f, 1.0f}, [&commands] { commands.Back(); });
}

}  // namespace

// Only stores the recipe; the page's objects are made when the prefab is instantiated. The
// returned reference stays valid as long as the component added to owner does.
const engine::Prefab& BuildShopTemplate(GameObject& owner, const ShopCatalog& catalog,
                                        UIButton& commands) {
  auto& holder = owner.AddComponent<ShopPageTemplate>();
  UIButton* buttons = &commands;
  // The catalogue is captured by value, so the builder does not depend on the caller's copy when
  // it runs later. The commands are held by pointer and must still exist then.
  holder.prefab =
      std::make_unique<engine::Prefab>("Purchase", [catalog, buttons](GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        BuildShopPage(root, catalog, *buttons);
      });
  return *holder.prefab;
}
