// The free gift page: a gift box drops in, the player taps it, it opens a second later and pays
// a random amount of coins. Each showing pays at most once, however often the box is tapped.
// While the page is shown the score service's counter group is hidden.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"
#include "platform/media/fwd.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"

class UIFreeGift final : public engine::Behaviour {
public:
  // The page while it is enabled.
  static inline engine::Static<engine::Ref<UIFreeGift>> Instance;

  engine::Ref<engine::GameObject> backButton;
  engine::Ref<engine::GameObject> tutorial;  // shown until the box is tapped
  engine::Ref<engine::GameObject> UIGiftBox;
  engine::Ref<engine::GameObject> UIGiftBoxHolder;  // carries the box in and scales it
  engine::Ref<engine::Text> UIGiftValue;
  engine::Ref<engine::ParticleSystem> coinParticleSystem;
  engine::Ref<engine::Animator> UIGiftBoxAnimator;
  bool isToClose = true;  // the page may be left
  std::vector<int> giftvalues{20, 20};

  void OnEnable() override;
  void OnDisable() override;

  // The box's tap: opens it, once per showing.
  void OpenGiftBox();
  // The back button: the click, when the page may be left.
  void Back();
  // Credits one of giftvalues, picked at random, and shows it.
  void GetRandomGiftValue();

  // This showing's box has been tapped (its gift is paid, or on its way).
  bool IsGiftTaken() const { return opened_; }

  engine::Routine ShowGiftBox();
  engine::Routine StartToOpen();

private:
  bool opened_ = false;  // this showing's box has been tapped
};
