// The character gift page: a picture slides in, the player taps the gift box, the picture slides
// away while the box grows and opens; leaving the page selects the item card it refers to.
// While the page is shown the score service's counter group is hidden.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"
#include "platform/media/fwd.h"
#include "platform/scene/fwd.h"

class ItemInfo;

class UICharacterGift final : public engine::Behaviour {
public:
  // The page while it is enabled.
  static inline engine::Static<engine::Ref<UICharacterGift>> Instance;

  engine::Ref<engine::GameObject> UIBackButton, UIUseCoinButton;  // hidden while the box opens
  engine::Ref<engine::GameObject> UICar;  // slides in, and away when the box opens
  engine::Ref<engine::GameObject> UIGiftBox;
  engine::Ref<engine::GameObject> UIGiftBoxHolder;  // the box's scaling parent
  engine::Ref<engine::Animator> UIGiftBoxAnimator;
  engine::Ref<engine::ParticleSystem> particle;  // played when the box has opened
  bool isToClose = true;                         // the page may be left and the box tapped
  bool isFinished = false;                       // the box has been opened
  engine::Ref<ItemInfo> info;                    // the item card the page refers to; may be empty

  void OnEnable() override;
  void OnDisable() override;

  // The box's tap; ignored while the box opens.
  void OpenGiftBox();
  // The back button: the click, the item selected (when owned), the counters shown again.
  // Ignored while the box opens.
  void Back();
  void ShowcaseCharacter() {}

  engine::Routine ShowGiftBox();
  engine::Routine StartToOpen();
};
