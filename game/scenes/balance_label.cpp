// The balance label and its shake animator, shared by every screen that shows the coins.
#include "game/scenes/balance_label.h"

#include <memory>

#include "game/economy/currency_displays.h"
#include "platform/core/game_object.h"
#include "platform/scene/animation_clip.h"
#include "platform/scene/animator.h"
#include "platform/scene/animator_controller.h"
#include "platform/ui/text.h"

namespace {

// A wobble and a pulse about the label's own place, so one clip serves every label.
std::shared_ptr<engine::AnimationClip> ShakeClip() {
  // The 0.4 here matches the last key of both curves and the number given to the Shake state in
  // BalanceController, so change them together.
  auto clip = std::make_shared<engine::AnimationClip>("Shake", 0.4f);
  auto& curve = clip->CurveFor("");
  // The swings alternate and shrink (12, -12, 8, -5 degrees), and the first and last keys are
  // zero, so the label ends upright.
  curve.localRotation = {{0.0f, engine::Euler(0, 0, 0)},    {0.08f, engine::Euler(0, 0, 12)},
                         {0.16f, engine::Euler(0, 0, -12)}, {0.24f, engine::Euler(0, 0, 8)},
                         {0.32f, engine::Euler(0, 0, -5)},  {0.4f, engine::Euler(0, 0, 0)}};
  curve.localScale = {{0.0f, {1, 1, 1}}, {0.12f, {1.2f, 1.2f, 1}}, {0.4f, {1, 1, 1}}};
  return clip;
}

// Each curve has a single key with the neutral pose that the shake starts and ends on, so passing
// between the two states causes no jump.
std::shared_ptr<engine::AnimationClip> RestClip() {
  auto clip = std::make_shared<engine::AnimationClip>("Rest", 1.0f, engine::WrapMode::Loop);
  auto& curve = clip->CurveFor("");
  curve.localRotation = {{0.0f, engine::Euler(0, 0, 0)}};
  curve.localScale = {{0.0f, {1, 1, 1}}};
  return clip;
}

// The controller is built on the first call and then shared by every label; the pointer is to
// const because a change would reach them all.
std::shared_ptr<const engine::AnimatorController> BalanceController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Balance";
    c->AddState("Idle", 1.0f, true).motion = RestClip();
    c->AddState("Shake", 0.4f).motion = ShakeClip();
    c->AddTrigger("notEnoughCurrency");
    // The transition may re-enter its own state, so a second refusal during a shake starts the
    // shake again instead of being ignored.
    c->AddAnyStateTransition("Shake", 0.0f).If("notEnoughCurrency").canTransitionToSelf = true;
    c->AddTransition("Shake", "Idle", 0.0f).ExitTime(1.0f);
    c->defaultState = "Idle";
    return c;
  }();
  return controller;
}

}  // namespace

// Both components go on the label's own object, and the balance is then pointed at the text and
// the animator.
UIGameCurrencyBalance& AddBalanceLabel(engine::Text& label) {
  engine::GameObject& object = label.gameObject();
  auto& balance = object.AddComponent<UIGameCurrencyBalance>();
  balance.currencyText = &label;
  auto& animator = object.AddComponent<engine::Animator>();
  animator.SetController(BalanceController());
  balance.animator = &animator;
  return balance;
}
