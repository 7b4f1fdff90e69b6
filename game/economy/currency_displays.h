// The components that show the coin balance: the play-screen label in the short format, the
// plain-number labels that follow every change and shake when coins are lacking, and two further
// labels that screens may drive. A display with no published instance ignores updates.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"

// The play screen's counter, "1.55K". The newest one takes over at creation.
class UIGamePlayCurrency final : public engine::Behaviour {
public:
  static engine::Static<engine::Ref<UIGamePlayCurrency>> Instance;
  engine::Ref<engine::Text> currencyText;

  void Awake() override;
  void OnEnable() override;  // shows the stored balance
  static void UpdateCurrency(int balance);
};

// A plain-number balance label, "1550". It re-reads the stored balance after every change while
// enabled and shakes when the player cannot afford an item.
class UIGameCurrencyBalance final : public engine::Behaviour {
public:
  engine::Ref<engine::Text> currencyText;
  engine::Ref<engine::Animator> animator;  // fires "notEnoughCurrency"

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void UpdateCurrency();
  void ManualUpdateCurrency();  // the same, for scene bindings
  void ShakeCurrency();
};

// A gems label; no flow of the game drives it, so it keeps its scene text unless a screen does.
class UIGameplayGemsCurrency final : public engine::Behaviour {
public:
  static engine::Static<engine::Ref<UIGameplayGemsCurrency>> Instance;
  engine::Ref<engine::Text> currencyText;

  void Awake() override;
  static void UpdateCurrency(int balance);
};

// The shop page's label. The first live one stays published.
class UIPurchasePageCurrency final : public engine::Behaviour {
public:
  static engine::Static<engine::Ref<UIPurchasePageCurrency>> Instance;
  engine::Ref<engine::Text> currencyText;
  engine::Ref<engine::Animator> anim;  // fires "triggerNotEnoughRuby"

  void Awake() override;
  static void UpdateCurrency(int balance);
  static void NotEnoughCurrency();
};
