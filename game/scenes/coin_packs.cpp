#include "game/scenes/coin_packs.h"

#include <memory>
#include <string>

#include "game/economy/currency_displays.h"
#include "game/scenes/art.h"
#include "game/scenes/ui_kit.h"
#include "game/ui/ui_button.h"
#include "platform/core/game_object.h"
#include "platform/media/sprite.h"
#include "platform/scene/animation_clip.h"
#include "platform/scene/animator.h"
#include "platform/scene/animator_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using engine::GameObject;
using UIKit::Button;
using UIKit::Label;
using UIKit::Rect;

namespace {

// A wobble and a pulse about the label's own place, so one clip serves every label.
std::shared_ptr<engine::AnimationClip> ShakeClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Shake", 0.4f);
  auto& curve = clip->CurveFor("");
  curve.localRotation = {{0.0f, engine::Euler(0, 0, 0)},    {0.08f, engine::Euler(0, 0, 12)},
                         {0.16f, engine::Euler(0, 0, -12)}, {0.24f, engine::Euler(0, 0, 8)},
                         {0.32f, engine::Euler(0, 0, -5)},  {0.4f, engine::Euler(0, 0, 0)}};
  curve.localScale = {{0.0f, {1, 1, 1}}, {0.12f, {1.2f, 1.2f, 1}}, {0.4f, {1, 1, 1}}};
  return clip;
}

std::shared_ptr<engine::AnimationClip> RestClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Rest", 1.0f, engine::WrapMode::Loop);
  auto& curve = clip->CurveFor("");
  curve.localRotation = {{0.0f, engine::Euler(0, 0, 0)}};
  curve.localScale = {{0.0f, {1, 1, 1}}};
  return clip;
}

std::shared_ptr<const engine::AnimatorController> BalanceController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Balance";
    c->AddState("Idle", 1.0f, true).motion = RestClip();
    c->AddState("Shake", 0.4f).motion = ShakeClip();
    c->AddTrigger("notEnoughCurrency");
    c->AddAnyStateTransition("Shake", 0.0f).If("notEnoughCurrency").canTransitionToSelf = true;
    c->AddTransition("Shake", "Idle", 0.0f).ExitTime(1.0f);
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

struct Pack {
  int coins;
  const char* caption;
};
constexpr Pack kPacks[] = {{1000, "1000 COINS"}, {5000, "5000 COINS"}, {10000, "10000 COINS"}};

}  // namespace

UIGameCurrencyBalance& AddBalanceLabel(engine::Text& label) {
  GameObject& object = label.gameObject();
  auto& balance = object.AddComponent<UIGameCurrencyBalance>();
  balance.currencyText = &label;
  auto& animator = object.AddComponent<engine::Animator>();
  animator.SetController(BalanceController());
  balance.animator = &animator;
  return balance;
}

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

  for (int i = 0; i < 3; ++i) {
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
