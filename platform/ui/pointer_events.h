// What the event system tells UI components about the pointer: the hit of a UI ray, the state
// of one press, and the small interfaces a component implements to hear about it. The event
// system calls an interface on every enabled component of the receiving object that has it.
#pragma once

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"

namespace engine {

// One graphic under a screen point.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;  // the canvas that draws it (its sorting canvas)
  int sortingOrder = 0;
  int depth = 0;  // draw index within that canvas; larger lies on top
  Vector2 screenPosition{0, 0};
  Vector3 worldPosition{0, 0, 0};
  bool isValid() const { return static_cast<bool>(gameObject); }
};

// The primary pointer during one press (and between presses, for hovering).
struct PointerEventData {
  Vector2 position{0, 0};       // screen pixels now
  Vector2 delta{0, 0};          // since the previous frame
  Vector2 pressPosition{0, 0};  // where the current press began
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;     // topmost object under the pointer
  Ref<GameObject> pointerPress;     // object that took the press (it will get up and click)
  Ref<GameObject> rawPointerPress;  // object hit by the press, whether it handles it or not
  Ref<GameObject> pointerDrag;      // object that would take a drag of this press
  bool dragging = false;
  bool eligibleForClick = false;  // cleared once the press turns into a drag
  bool useDragThreshold = true;   // an InitializePotentialDrag handler may clear it
  int clickCount = 0;
  float clickTime = 0.0f;  // unscaled time of the last click
  bool used = false;
  void Use() { used = true; }
};

class PointerEnterHandler {
public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class PointerDownHandler {
public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Press and release on the same object, without a drag in between.
class PointerClickHandler {
public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// At the press, on the object that would take a drag.
class InitializePotentialDragHandler {
public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
// A drag goes to the nearest object, from the hit upwards, with a DragHandler; begin and end
// reach every component of that object with these interfaces (a snapping list next to a scroll
// view hears the scroll view's drag that way).
class BeginDragHandler {
public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
