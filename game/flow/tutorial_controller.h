// The tap hint of the menu, switched by the scene's own wiring (buttons or animation events).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class TutorialController final : public engine::Component {
public:
  engine::Ref<engine::GameObject> normalTapUI;

  void ShowNormalTapTutorial() {
    if (normalTapUI) normalTapUI->SetActive(true);
  }
  void HideNormalTapTutorial() {
    if (normalTapUI) normalTapUI->SetActive(false);
  }
};
