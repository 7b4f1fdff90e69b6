// Turns a taken gate into an item change: finds the costume object named toEnable in the
// player's slot lists and has the player put it on.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

class GateView;

class GateEnablerView final : public engine::Behaviour {
public:
  std::string toEnable;            // object name of the costume object the gate offers
  engine::Ref<GateView> gateView;  // the gate on the same object

  void OnEnable() override;
  void OnDisable() override;
  void OnCheck(GateView& gateView);
};
