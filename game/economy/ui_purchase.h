// The shop page: two carousels of item cards (players and sticks), each opened at the card last
// selected in it. Centring an owned card selects it; an attempt to buy a card the player cannot
// afford opens the coin pop-up and shakes the coin counter. Buying is the card's own command.
#pragma once

#include "game/ui/ui_page.h"
#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/scene/tween_sequence.h"

class ItemInfo;
class ScrollSnapLayoutGroup;

class UIPurchase final : public engine::Behaviour, public PageListener {
public:
  // Published at creation when no live one is published.
  static inline engine::Static<engine::Ref<UIPurchase>> Instance;

  engine::Ref<ScrollSnapLayoutGroup> playerGroup, stickGroup;
  engine::Ref<engine::Transform> coinRoot;  // shaken when coins are lacking
  engine::Sequence notEnoughCurrencySequence;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnUIDisabling(const Finished& isFinished) override { isFinished(true); }

  // Makes the list come up with its selected card in the centre when it is built.
  void SetPositions(ScrollSnapLayoutGroup& slg);
  void Player_ScrollSnapLayoutGroup_OnSelect(engine::GameObject& item);
  void Stick_ScrollSnapLayoutGroup_OnSelect(engine::GameObject& item);
  void OnSelectItem(ItemInfo& info, bool notEnoughCurrency);
  void NotEnoughVC();

private:
  static void SelectIfOwned(engine::GameObject& item);
};
