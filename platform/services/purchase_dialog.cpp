// Built from the engine's UI parts on the 720 x 1280 reference canvas.
#include "platform/services/purchase_dialog.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/services/purchasing.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

// Builds a modal purchase confirmation from a stretched shade, a card with three lines of text,
// and two buttons. Place creates a sized and positioned rectangle, Line and AddButton build on it,
// and OpenPurchaseDialog assembles the pieces under one new canvas. Both buttons report through
// the same answer callback and neither closes the dialog; the returned canvas object is the handle
// for that.
constexpr int kAboveEverything = 1000;
constexpr Color kInk{0.12f, 0.12f, 0.14f, 1.0f};

RectTransform& Place(const std::string& name, Transform& parent, Vector2 offset, Vector2 size) {
  RectTransform& rect = RectTransform::Create(name, &parent);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return rect;
}

Text& Line(const std::string& name, Transform& parent, Vector2 offset, Vector2 size,
           const std::string& text, int fontSize, Color color = kInk) {
  Text& label = Place(name, parent, offset, size).gameObject().AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = TextAnchor::MiddleCenter;
  // Captions lie on top of button faces, so a label that took raycasts could catch the press meant
  // for the button.
  label.raycastTarget = false;
  return label;
}

void AddButton(const std::string& name, Transform& parent, Vector2 offset,
               const std::string& caption, Color color, std::function<void()> onClick) {
  RectTransform& rect = Place(name, parent, offset, {240, 96});
  Image& face = rect.gameObject().AddComponent<Image>();
  face.color = color;
  Button& button = rect.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  button.onClick.Add(std::move(onClick));
  // The caption box has the same 240 x 96 size as the face and no offset, so the centred text sits
  // in the middle of the button.
  Line("Caption", rect.transform(), {0, 0}, {240, 96}, caption, 40, Colors::white).fontStyle =
      Text::FontStyle::Bold;
}

}  // namespace

GameObject& OpenPurchaseDialog(const Product& product, std::function<void(bool)> answer) {
  Canvas& canvas = Canvas::Create("Purchase Dialog");
  canvas.sortingOrder = kAboveEverything;
  DontDestroyOnLoad(canvas.gameObject());

  // The shade takes every press, so nothing of the game behind is touched while it is open.
  RectTransform& shade = RectTransform::Create("Shade", &canvas.transform());
  shade.Stretch();
  shade.gameObject().AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};

  RectTransform& card = Place("Card", canvas.transform(), {0, 0}, {600, 460});
  card.gameObject().AddComponent<Image>().color = {0.97f, 0.97f, 0.98f, 1.0f};
  Line("Heading", card.transform(), {0, 170}, {560, 50}, "Confirm your purchase", 30,
       {0.35f, 0.35f, 0.4f, 1.0f});
  // A product without a title shows its id instead. Both branches are strings inside product, so
  // the reference binds without a copy.
  const std::string& title = product.metadata.localizedTitle.empty()
                                 ? product.definition.id
                                 : product.metadata.localizedTitle;
  Line("Product", card.transform(), {0, 95}, {560, 70}, title, 44).fontStyle =
      Text::FontStyle::Bold;
  Line("Price", card.transform(), {0, 15}, {560, 70}, product.metadata.localizedPriceString, 48,
       {0.1f, 0.45f, 0.25f, 1.0f});

  // Both click closures share ownership of the one callback, which therefore lives as long as
  // either of them does.
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
  // Offsets of -140 and 140 put the buttons 280 apart; at 240 wide each, that leaves a gap of 40
  // between them.
  AddButton("Cancel Button", card.transform(), {-140, -140}, "Cancel", {0.55f, 0.55f, 0.6f, 1.0f},
            [shared] { (*shared)(false); });
  AddButton("Buy Button", card.transform(), {140, -140}, "Buy", {0.15f, 0.55f, 0.95f, 1.0f},
            [shared] { (*shared)(true); });
  return canvas.gameObject();
}

}  // namespace engine
