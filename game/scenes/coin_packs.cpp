// The coin packs panel, on the 720 x 1280 reference canvas.
#include "game/scenes/coin_packs.h"

#include <string>

#include "game/economy/currency_displays.h"
#include "game/scenes/art.h"
#include "game/scenes/balance_label.h"
#include "game/scenes/ui_kit.h"
#include "game/ui/ui_button.h"
#include "platform/core/game_object.h"
#include "platform/media/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::GameObject;
using UIKit::Button;
using UIKit::Label;
using UIKit::Rect;

namespace {

// The coins value is what gets bought and also names the button, while the caption is only the
// text shown, so the two must be kept in step by hand.
struct Pack {
  int coins;
  const char* caption;
};
// BuildCoinPacks loops over exactly three entries and spaces the buttons for that number, so
// adding or removing a pack means changing the loop and the layout too.
constexpr Pack kPacks[] = {{1000, "1000 COINS"}, {5000, "5000 COINS"}, {10000, "10000 COINS"}};

}  // namespace

// The button callbacks keep references to commands and to the panel object, so both must live as
// long as the buttons can be pressed.
void BuildCoinPacks(engine::Transform& canvas, engine::Transform& menu, UIButton& commands) {
  GameObject& panel = UIKit::Panel("Coin Packs", canvas, false);
  Rect("Shade", panel.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280}, {0.1f, 0.05f, 0.15f, 0.5f});
  Rect("Card", panel.transform(), {0.5f, 0.5f}, {0, 40}, {600, 820}, {0.98f, 0.97f, 0.99f, 1.0f});
  Label("Title", panel.transform(), {0.5f, 0.5f}, {0, 380}, {560, 80}, "COIN PACKS", 56,
        UIKit::kAccent)
      .fontStyle = engine::Text::FontStyle::Bold;
  Rect("Coin Icon", panel.transform(), {0.5f, 0.5f}, {-90, 280}, {56, 56}, {1.0f, 0.8f, 0.2f, 1})
      .sprite = Art::Icon(engine::SpriteShape::Circle, engine::Colors::white);
  AddBalanceLabel(Label("Balance", panel.transform(), {0.5f, 0.5f}, {40, 280}, {220, 70}, "0", 48));

  // The rows sit at y = 140, -10 and -160; with buttons 120 high that leaves 30 between them.
  for (int i = 0; i < 3; ++i) {
    // The pack is a local copy and the callback captures it by value, because the local is gone
    // once the iteration ends.
    const Pack pack = kPacks[i];
    Button("Pack " + std::to_string(pack.coins), panel.transform(), {0.5f, 0.5f},
           {0, 140.0f - 150.0f * i}, {460, 120}, pack.caption, UIKit::kGood,
           [&commands, pack] { commands.PurchaseCoin(pack.coins); });
  }

  Button("Close Button", panel.transform(), {0.5f, 0.5f}, {0, -300}, {300, 90}, "CLOSE",
         {0.6f, 0.58f, 0.66f, 1.0f}, [&commands, &panel] {
           commands.CloseShop();
           panel.SetActive(false);
         });
  // Beside the menu's coin counter: the sound-only shop command, the panel a scene binding.
  Button("Coin Packs Button", menu, {1.0f, 1.0f}, {-300, -60}, {64, 64}, "+", UIKit::kGood,
         [&commands, &panel] {
           commands.OpenShop();
           panel.SetActive(true);
         });
}
