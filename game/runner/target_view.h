// The level's target figure: the costume pieces it wears (active when it is enabled) are the
// outfit the player must match; its display name goes to the gameplay panel.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

class PlayerCostumeView;

class TargetView final : public engine::Behaviour {
public:
  std::string targetName;
  std::vector<engine::Ref<PlayerCostumeView>> playerCostumeViews;

  void OnEnable() override;
  void Start() override;
};
