// Selectable state and tint.
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled();
}

// The order matters: Disabled wins over any pointer state. A press dragged off the control shows
// Normal, and shows Pressed again if the pointer returns before release.
Selectable::SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshTint() {
  // Also here, for a button added before its image.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (transition != Transition::ColorTint || !isActiveAndEnabled()) {
    // White is written on each refresh, even with Transition::None, so a tintColor set elsewhere
    // on this graphic does not last.
    g->tintColor = Colors::white;
    return;
  }
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    // Reached only when interactable is false, since an inactive or disabled control has already
    // returned above.
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  g->tintColor = c * colors.colorMultiplier;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  RefreshTint();
}

void Selectable::OnDisable() {
  // Forgets the pointer, so a control enabled again starts as Normal until new pointer events
  // arrive.
  pointerDown_ = false;
  pointerInside_ = false;
  if (Graphic* g = targetGraphic.get()) g->tintColor = Colors::white;
}

void Selectable::Update() {
  // interactable, colors and transition are plain fields with no setters, so changes to them are
  // picked up by refreshing every frame.
  RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  RefreshTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
  // pointerInside_ is left as it is, so a release over the control goes back to Highlighted.
  pointerDown_ = false;
  RefreshTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshTint();
}

}  // namespace engine
