// The game scene's dialogs: the general pop-up (with its revive box), the reward dialog with its
// message and coin boxes, and the video offer, each on a canvas of its own above the game's UI
// and below the loading screen; and the menu buttons that lead to them.
#pragma once

#include "platform/core/fwd.h"

class UIButton;

struct DialogObjects {
  engine::GameObject* videoOffer = nullptr;  // the offer panel, off until the menu opens it
};

DialogObjects BuildDialogs(UIButton& commands);
// Back, the coin offers and the free-coins video, placed on the menu.
void BuildDialogButtons(engine::Transform& menu, UIButton& commands, const DialogObjects& dialogs);
