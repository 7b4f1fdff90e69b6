// A button: a click (press and release on it, without dragging) raises onClick while it is
// interactable. The scene builder binds the game's commands with onClick.Add.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button final : public Selectable, public PointerClickHandler {
public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
