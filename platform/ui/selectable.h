// Base of the controls the pointer works (buttons, toggles): interactable or not, and a colour
// tint of the target graphic that shows normal, highlighted (pointer over), pressed and disabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"
#include "platform/ui/pointer_events.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;           // the tint is applied at once, without a fade
  Ref<Graphic> targetGraphic;  // a Graphic on the same object when left empty

  // Interactable, and enabled on an active object.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;  // follows changes of interactable
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

protected:
  void RefreshTint();

private:
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine
