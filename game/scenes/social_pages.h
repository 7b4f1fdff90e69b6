// The game scene's social services: the permission wrapper, the social service, the leaderboard
// and achievements pages, and the menu's share, leaderboard and achievements buttons.
#pragma once

#include "platform/core/fwd.h"

class UIButton;

void BuildSocial(engine::Transform& canvas, engine::Transform& menu, UIButton& commands);
