// The target of animation events in the game scene: the menu's hide animation calls OnHideMenu,
// which hands over to the hub's UI controller to start the play.
#pragma once

#include "platform/core/component.h"

class AnimationEvents final : public engine::Behaviour {
public:
  void OnHideMenu();
};
