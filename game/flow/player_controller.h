// Holds the player of the level that is open; the level registers it before its first frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class PlayerView;

class PlayerController final : public engine::Component {
public:
  engine::Ref<PlayerView> playerView;  // empty until the level registers its player
};
