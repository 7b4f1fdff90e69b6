// The menu's upgrade panel, shown and hidden by the animation clips "Show" and "Hide". Published
// as Instance at creation, replacing any earlier value.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"

class UIMenu final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<UIMenu>> Instance;

  engine::Ref<engine::Animation> upgradeMenuShowHide;  // clips "Show" and "Hide"
  // Scene slots no code drives.
  engine::Ref<engine::Text> environmentText;
  engine::Ref<engine::GameObject> loader;

  void Awake() override;

  void ShowUpgradeMenu();
  void HideUpgradeMenu();
};
