// Button click.
#include "platform/ui/button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Raise();
}

}  // namespace engine
