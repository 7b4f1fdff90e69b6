// Dialog layouts on the 720 x 1280 reference canvas. Each dialog's component sits on a service
// object of its own, outside the canvas it switches on and off.
#include "game/scenes/dialogs.h"

#include <string>

#include "game/economy/incentive_pop_up.h"
#include "game/economy/ui_video_offer.h"
#include "game/scenes/art.h"
#include "game/scenes/balance_label.h"
#include "game/scenes/ui_kit.h"
#include "game/ui/dialog_zoom.h"
#include "game/ui/pop_up.h"
#include "game/ui/ui_button.h"
#include "platform/core/game_object.h"
#include "platform/media/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using engine::GameObject;
using UIKit::Button;
using UIKit::Label;
using UIKit::Rect;

namespace {

// Draw order of the dialog layers: above the game's UI (0), below the loading screen (100).
constexpr int kVideoOfferOrder = 40;
// The reward dialog draws over the video offer (45 against 40) and the general pop-up draws over
// both, so its question stays visible if another dialog is open.
constexpr int kIncentiveOrder = 45;
constexpr int kPopUpOrder = 50;

// Alpha is zero, so a panel made with this colour is invisible until its alpha is raised;
// BuildVideoOffer does that for its own panel.
constexpr engine::Color kDim{0.08f, 0.04f, 0.12f, 0.0f};
constexpr engine::Color kQuiet{0.6f, 0.58f, 0.66f, 1.0f};
constexpr engine::Color kCoin{1.0f, 0.8f, 0.2f, 1.0f};

engine::Canvas& Layer(const std::string& name, int order) {
  engine::Canvas& canvas = engine::Canvas::Create(name);
  canvas.sortingOrder = order;
  return canvas;
}

// The full-screen dimming image; it also keeps clicks from reaching the screens below.
engine::Image& Dimmer(engine::Canvas& canvas) {
  // The reference size is only a starting value: Stretch makes the panel follow the canvas, so no
  // strip at the edges is left undimmed or clickable on other screen shapes.
  engine::Image& panel = Rect("Panel", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280}, kDim);
  panel.rectTransform().Stretch();
  return panel;
}

// The button must have a Text somewhere below it, because the result is dereferenced without a
// check.
engine::Text& CaptionOf(engine::Button& button) {
  return *button.gameObject().GetComponentInChildren<engine::Text>();
}

// Two boxes share one canvas, one dimmer and one PopUp component. The ordinary box has empty texts
// whose pointers are stored in the component, so the wording can change with each use; the revive
// box has fixed wording, and only its object is stored.
void BuildPopUp() {
  GameObject& service = GameObject::Create("Pop Up");
  PopUp& popUp = service.AddComponent<PopUp>();
  engine::Canvas& canvas = Layer("Pop Up Canvas", kPopUpOrder);
  popUp.canvas = &canvas;
  popUp.panel = &Dimmer(canvas);

  engine::Image& box =
      Rect("Pop Up Box", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {620, 440}, UIKit::kPanel);
  popUp.popUpBox = &box.gameObject();
  engine::Text& title =
      Label("Title", box.transform(), {0.5f, 1.0f}, {0, -60}, {560, 70}, "", 44, UIKit::kAccent);
  title.fontStyle = engine::Text::FontStyle::Bold;
  popUp.titleTextValue = &title;
  popUp.detailsTextValue =
      &Label("Details", box.transform(), {0.5f, 0.5f}, {0, 40}, {540, 180}, "", 34);
  // The click handlers outlive this function, so they hold a copy of this pointer; the service
  // object must live as long as the buttons do.
  PopUp* dialog = &popUp;
  // Submit and Cancel sit 140 either side of the middle and are 240 wide, so they span -260 to -20
  // and 20 to 260: a gap of 40, inside a box that reaches 310 each way.
  engine::Button& submit = Button("Submit", box.transform(), {0.5f, 0.0f}, {-140, 90}, {240, 100},
                                  "", UIKit::kGood, [dialog] { dialog->Submit(); });
  popUp.submit = &submit.gameObject();
  popUp.submitTextValue = &CaptionOf(submit);
  engine::Button& cancel = Button("Cancel", box.transform(), {0.5f, 0.0f}, {140, 90}, {240, 100},
                                  "", UIKit::kAccent, [dialog] { dialog->Cancel(); });
  popUp.cancel = &cancel.gameObject();
  popUp.cancelTextValue = &CaptionOf(cancel);

  engine::Image& revive =
      Rect("Revive Pop Up", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {620, 440}, UIKit::kPanel);
  // This box has the same place and size as the ordinary one, so it starts off; with both on they
  // would cover each other.
  revive.gameObject().SetActive(false);
  popUp.revivePopUp = &revive.gameObject();
  Label("Title", revive.transform(), {0.5f, 1.0f}, {0, -80}, {560, 80}, "REVIVE?", 48,
        UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;
  // The revive answers go through the same Submit and Cancel as the ordinary box, so the component
  // handles one pair of answers whichever box is showing.
  Button("Revive", revive.transform(), {0.5f, 0.0f}, {-140, 90}, {240, 100}, "YES", UIKit::kGood,
         [dialog] { dialog->Submit(); });
  Button("No Revive", revive.transform(), {0.5f, 0.0f}, {140, 90}, {240, 100}, "NO", UIKit::kAccent,
         [dialog] { dialog->Cancel(); });
  // The component may have woken before its layer was given; the dialog starts closed.
  canvas.gameObject().SetActive(false);
}

// Fills in the dialog's message half: title, details, holder and one button, whose caption is
// stored so that it need not stay "OK". BuildCoinBox fills in the other half on the same canvas.
void BuildMessageBox(IncentivePopUp& dialog, engine::Canvas& canvas) {
  engine::Image& box =
      Rect("Message Box", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {560, 460}, UIKit::kPanel);
  dialog.popUpBox = &box.gameObject();
  engine::Text& title =
      Label("Title", box.transform(), {0.5f, 1.0f}, {0, -60}, {500, 70}, "", 40, UIKit::kAccent);
  title.fontStyle = engine::Text::FontStyle::Bold;
  dialog.titleText = &title;
  Rect("Coin", box.transform(), {0.5f, 0.5f}, {0, 80}, {110, 110}, kCoin).sprite =
      Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
  engine::Text& details =
      Label("Details", box.transform(), {0.5f, 0.5f}, {0, -40}, {500, 90}, "", 52, UIKit::kInk);
  details.fontStyle = engine::Text::FontStyle::Bold;
  dialog.detailsText = &details;
  GameObject& holder =
      UIKit::Box("Character Holder", box.transform(), {0.5f, 0.5f}, {0, -40}, {200, 120});
  // The holder is centred on the same point as the details text, (0, -40), so it starts off to
  // keep the two from overlapping.
  holder.SetActive(false);
  dialog.characterHolder = &holder;
  IncentivePopUp* self = &dialog;
  engine::Button& ok = Button("Button", box.transform(), {0.5f, 0.0f}, {0, 80}, {300, 100}, "OK",
                              UIKit::kGood, [self] { self->ButtonAction(); });
  dialog.buttonTextValue = &CaptionOf(ok);
  // The flag differs by box: closing the message box passes false and closing the coin box passes
  // true. Keep them distinct if a close button is moved or copied.
  Button("Close", box.transform(), {1.0f, 1.0f}, {-40, -40}, {60, 60}, "X", kQuiet,
         [self] { self->Cancel(false); });
}

// Laid out about the screen's middle (640): the packs at 780, 630 and 480 from the bottom.
void BuildCoinBox(IncentivePopUp& dialog, engine::Canvas& canvas, UIButton& commands) {
  engine::Image& box =
      Rect("Coin Box", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {600, 760}, UIKit::kPanel);
  // The message box is left on and this one off, so the canvas does not start with both boxes
  // showing in the middle.
  box.gameObject().SetActive(false);
  dialog.coinPopUpBox = &box.gameObject();
  Label("Title", box.transform(), {0.5f, 0.5f}, {0, 320}, {520, 70}, "NEED MORE COINS?", 40,
        UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;
  Rect("Coin Icon", box.transform(), {0.5f, 0.5f}, {-70, 240}, {48, 48}, kCoin).sprite =
      Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
  engine::Text& balance =
      Label("Balance", box.transform(), {0.5f, 0.5f}, {40, 240}, {160, 56}, "0", 40);
  AddBalanceLabel(balance);
  // Each number is used for the object's name, the caption and the amount passed to PurchaseCoin,
  // so what the player reads and what is requested cannot drift apart.
  const int packs[] = {1000, 5000, 10000};
  for (int i = 0; i < 3; ++i) {
    // A fresh constant for each turn of the loop, copied into the handler, so each button keeps
    // its own amount.
    const int coins = packs[i];
    // The centres fall at 140, -10 and -160. With a height of 120 that leaves 30 between packs,
    // and the last one ends at -220, just above the video button's top edge at -235. A fourth pack
    // would land on that button.
    Button("Coin Pack " + std::to_string(coins), box.transform(), {0.5f, 0.5f},
           {0, 140.0f - 150.0f * static_cast<float>(i)}, {460, 120},
           std::to_string(coins) + " COINS", UIKit::kAccent,
           [&commands, coins] { commands.PurchaseCoin(coins); });
  }
  // The 50 is caption text only and is not passed to WatchAd. If the reward changes, this caption
  // and the details line in BuildVideoOffer must change with it.
  Button("Watch Video", box.transform(), {0.5f, 0.5f}, {0, -285}, {460, 100}, "FREE 50 (VIDEO)",
         UIKit::kGood, [&commands] { commands.WatchAd(); });
  IncentivePopUp* self = &dialog;
  Button("Close", box.transform(), {1.0f, 1.0f}, {-40, -40}, {60, 60}, "X", kQuiet,
         [self] { self->Cancel(true); });
}

void BuildIncentivePopUp(UIButton& commands) {
  GameObject& service = GameObject::Create("Incentive Pop Up");
  IncentivePopUp& dialog = service.AddComponent<IncentivePopUp>();
  engine::Canvas& canvas = Layer("Incentive Canvas", kIncentiveOrder);
  dialog.canvas = &canvas;
  dialog.panel = &Dimmer(canvas);
  BuildMessageBox(dialog, canvas);
  BuildCoinBox(dialog, canvas, commands);
  // The component woke before its boxes were given; the dialog starts closed.
  canvas.gameObject().SetActive(false);
}

// The offer lives on its canvas's object: switching the canvas on starts a fresh count-down.
GameObject& BuildVideoOffer() {
  engine::Canvas& canvas = Layer("Video Offer Canvas", kVideoOfferOrder);
  GameObject& layer = canvas.gameObject();
  auto& offer = layer.AddComponent<UIVideoOffer>();
  // The dimmer is made transparent, so without this line the offer would open with no visible
  // dimming.
  Dimmer(canvas).color.a = DialogZoom::kPanelAlpha;

  engine::Image& box =
      Rect("Video Offer Box", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {580, 620}, UIKit::kPanel);
  Label("Title", box.transform(), {0.5f, 1.0f}, {0, -60}, {520, 70}, "FREE COINS!", 44,
        UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;
  Label("Details", box.transform(), {0.5f, 1.0f}, {0, -130}, {520, 50},
        "Watch a video for 50 coins", 30);
  Rect("Coin", box.transform(), {0.5f, 0.5f}, {0, 40}, {120, 120}, kCoin).sprite =
      Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
  // The ring and the coin share the centre (0, 40); at 190 across against 120, the ring runs round
  // the coin.
  engine::Image& fill =
      Rect("Count Down", box.transform(), {0.5f, 0.5f}, {0, 40}, {190, 190}, UIKit::kGood);
  fill.sprite = Art::Icon(engine::SpriteShape::Ring, engine::Colors::white);
  // Filled mode lets the component show part of the ring as time runs, through the fillImage
  // pointer set below.
  fill.type = engine::Image::Type::Filled;
  // The ring is only decoration and must not take clicks.
  fill.raycastTarget = false;
  offer.fillImage = &fill;
  UIVideoOffer* self = &offer;
  Button("Watch", box.transform(), {0.5f, 0.0f}, {0, 170}, {360, 100}, "WATCH", UIKit::kGood,
         [self] { self->Click(); });
  engine::Button& skip = Button("Skip", box.transform(), {0.5f, 0.0f}, {0, 60}, {260, 70},
                                "no thanks", kQuiet, [self] { self->Close(); });
  offer.skipButton = &skip.gameObject();

  // The scene's bindings: the offer goes once the video starts or the offer closes; a watched
  // video pays the video reward.
  engine::Ref<GameObject> offerLayer(layer);
  // The events may fire after the layer has been destroyed, so the handler holds a Ref and tests
  // it first. Hiding a layer that is already off does no harm, so both events can share it.
  auto hide = [offerLayer] {
    if (offerLayer) offerLayer->SetActive(false);
  };
  offer.onVideoStarted.Add(hide);
  offer.onClosed.Add(hide);
  // The reward handler does not touch the layer, which onVideoStarted has already switched off by
  // the time a video finishes.
  offer.onVideoFinished.Add([] { UIButton::OnVideoRewarded(true); });
  // Switched off last, once the fields and handlers are in place, so the first opening finds the
  // offer complete.
  layer.SetActive(false);
  return layer;
}

}  // namespace

// Only the video offer is handed back, because a menu button switches it on directly. The handlers
// keep a reference to commands, so it must outlive the dialogs.
DialogObjects BuildDialogs(UIButton& commands) {
  BuildPopUp();
  BuildIncentivePopUp(commands);
  DialogObjects dialogs;
  dialogs.videoOffer = &BuildVideoOffer();
  return dialogs;
}

// Call this after BuildDialogs, with its result. With a null videoOffer the free-coins button
// still plays its sound but opens nothing.
void BuildDialogButtons(engine::Transform& menu, UIButton& commands, const DialogObjects& dialogs) {
  Button("Back Button", menu, {0.0f, 1.0f}, {205, -70}, {120, 70}, "BACK", kQuiet,
         [&commands] { commands.Back(); });
  Button("Coin Offers Button", menu, {1.0f, 1.0f}, {-300, -70}, {72, 72}, "+", UIKit::kGood,
         [&commands] { commands.PurchasePopUp(); });
  // Copied into the handler, so a click after the offer's object is gone is ignored.
  engine::Ref<GameObject> offer(dialogs.videoOffer);
  // On the right above Play, clear of the runner in the middle and of the gift above.
  Button("Free Coins Button", menu, {1.0f, 0.5f}, {-130, -355}, {230, 70}, "FREE COINS", kCoin,
         [&commands, offer] {
           commands.PlayButtonSound();
           if (offer) offer->SetActive(true);
         });
}
