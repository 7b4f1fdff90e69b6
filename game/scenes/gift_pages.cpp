// The free gift page on the 720 x 1280 reference canvas: a dimmed screen, the gift box to tap,
// the amount won and a way back to the menu.
#include "game/scenes/gift_pages.h"

#include "game/economy/ui_free_gift.h"
#include "game/economy/ui_free_gift_offer.h"
#include "game/scenes/art.h"
#include "game/scenes/ui_kit.h"
#include "game/ui/ui_button.h"
#include "platform/core/game_object.h"
#include "platform/media/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using engine::GameObject;
using UIKit::Button;
using UIKit::Label;
using UIKit::Rect;

namespace {
// Shared by the gift box and the menu's offer button, so the two match.
constexpr engine::Color kGift{0.98f, 0.62f, 0.25f, 1.0f};
}  // namespace

// Wires two objects that outlive this call: the page under canvas and the offer on the menu. The
// offer button shows the page, a tap on the box opens the gift, and the back button hides the page
// again and reports a taken gift to the offer. The handlers keep a reference to commands, so it
// must live as long as the buttons do.
void BuildFreeGift(engine::Transform& canvas, engine::Transform& menu, UIButton& commands) {
  GameObject& pageObject = UIKit::Panel("Free Gift", canvas, false);
  // Dims and holds the clicks meant for the menu below.
  Rect("Shade", pageObject.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280},
       {0.1f, 0.05f, 0.15f, 0.7f})
      .rectTransform()
      .Stretch();
  Label("Title", pageObject.transform(), {0.5f, 0.5f}, {0, 380}, {600, 90}, "FREE GIFT", 60,
        engine::Colors::white)
      .fontStyle = engine::Text::FontStyle::Bold;

  UIFreeGift& page = pageObject.AddComponent<UIFreeGift>();
  GameObject& holder =
      UIKit::Box("Gift Holder", pageObject.transform(), {0.5f, 0.5f}, {0, 0}, {260, 260});
  page.UIGiftBoxHolder = &holder;
  // The handlers copy this pointer, which stays good after the function's locals are gone.
  UIFreeGift* gift = &page;
  engine::Button& box = Button("Gift Box", holder.transform(), {0.5f, 0.5f}, {0, 0}, {240, 240}, "",
                               kGift, [gift] { gift->OpenGiftBox(); });
  Rect("Ribbon", box.transform(), {0.5f, 0.5f}, {0, 0}, {150, 150}, engine::Colors::white).sprite =
      Art::Icon(engine::SpriteShape::Plus, engine::Colors::white);
  page.UIGiftBox = &box.gameObject();
  // Sits at the same centre as the box but under the page, not the holder, so hiding the box
  // leaves the amount standing. Empty until a value is set.
  page.UIGiftValue = &Label("Gift Value", pageObject.transform(), {0.5f, 0.5f}, {0, 0}, {400, 160},
                            "", 120, {1.0f, 0.8f, 0.2f, 1.0f});
  // Centred at -200 and 60 high, its top is at -170, 40 below the holder's lower edge at -130.
  page.tutorial = &Label("Tap Hint", pageObject.transform(), {0.5f, 0.5f}, {0, -200}, {600, 60},
                         "Tap the gift!", 34, engine::Colors::white)
                       .gameObject();

  // Low on the right, clear of the target look's preview above it and of the runner.
  engine::Button& offer = Button("Free Gift Button", menu, {1.0f, 0.5f}, {-85, -230}, {130, 130},
                                 "GIFT", kGift, [&commands, gift] {
                                   commands.OpenFreeGiftPanel();
                                   gift->gameObject().SetActive(true);
                                 });
  // Lives on the menu rather than the page, and is made before the back button because that
  // handler refers to it.
  UIFreeGiftOffer& offers = menu.gameObject().AddComponent<UIFreeGiftOffer>();
  offers.button = &offer.gameObject();
  engine::Button& back = Button("Gift Back Button", pageObject.transform(), {0.5f, 0.5f}, {0, -330},
                                {300, 90}, "BACK", UIKit::kAccent, [gift, &offers] {
                                  // Taps are ignored until the page says it may close.
                                  if (!gift->isToClose) return;
                                  gift->Back();
                                  gift->gameObject().SetActive(false);
                                  // Leaving without taking the gift tells the offer nothing.
                                  if (gift->IsGiftTaken()) offers.Taken();
                                });
  page.backButton = &back.gameObject();
}
