// The upgrade panel's two animations.
#include "game/ui/ui_menu.h"

#include "platform/scene/animation.h"

void UIMenu::Awake() {
  Instance = engine::Ref<UIMenu>(this);
}

// With the animation slot empty or its component destroyed, this and HideUpgradeMenu do nothing;
// neither of them reads Instance.
void UIMenu::ShowUpgradeMenu() {
  if (engine::Animation* a = upgradeMenuShowHide.get()) a->Play("Show");
}

void UIMenu::HideUpgradeMenu() {
  if (engine::Animation* a = upgradeMenuShowHide.get()) a->Play("Hide");
}
