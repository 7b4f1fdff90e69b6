// The free gift page of the game scene and the menu button that offers it.
#pragma once

#include "platform/core/fwd.h"

class UIButton;

// The page (hidden) over the screens of canvas, and its offer button on the menu.
void BuildFreeGift(engine::Transform& canvas, engine::Transform& menu, UIButton& commands);
