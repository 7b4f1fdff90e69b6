// Offers the free gift on the menu: its button shows when the scene opens if the first-time offer
// has not been taken or the daily offer is due again (6 hours after the last gift).
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"

class UIFreeGiftOffer final : public engine::Behaviour {
public:
  engine::Ref<engine::GameObject> button;  // the menu's gift button

  void Start() override;
  // The gift has been taken: the button goes until the next opening of the scene.
  void Taken();
};
