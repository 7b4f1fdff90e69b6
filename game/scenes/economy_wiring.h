// Connects the economy's outlets to the services of the game scene while that scene lives: the
// busy indicator around store requests and the celebration sound of a purchase.
#pragma once

#include "platform/core/component.h"

class EconomyWiring final : public engine::Behaviour {
public:
  void OnEnable() override;
  void OnDisable() override;

private:
  void ShowBusy();
  void HideBusy();
  void Celebrate();
};
