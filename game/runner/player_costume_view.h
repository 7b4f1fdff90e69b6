// Tag on every costume object of the player and of the target figure. The object's name is the
// item's identity; costumeType is the slot it belongs to.
#pragma once

#include "game/runner/costume_type.h"
#include "platform/core/component.h"

class PlayerCostumeView final : public engine::Component {
public:
  CostumeType costumeType = CostumeType::VAR1;
};
