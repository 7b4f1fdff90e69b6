// A scroll view: dragging inside it moves its content along the allowed axes, held inside the
// viewport by the movement type, and a released drag glides on with inertia. Other components on
// the same object (a snapping list) hear the same begin and end of drag through the
// BeginDragHandler / EndDragHandler interfaces. Movement runs in unscaled time, as UI does.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_types.h"

namespace engine {

class ScrollRect final : public Behaviour,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;   // moved by drags; usually a direct child of the viewport
  Ref<RectTransform> viewport;  // the visible window; this object's rect when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back when pulled past an edge
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the velocity kept after one second
  Event<Vector2> onValueChanged;    // normalizedPosition, whenever the content moved

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 value) { velocity_ = value; }
  void StopMovement() { velocity_ = Vector2(0.0f); }
  bool isDragging() const { return dragging_; }

  // 0 shows the content's left (bottom) end, 1 its right (top) end.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

private:
  RectTransform& viewRect();
  bool IsActive() const;
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedOnAxis(int axis);
  void SetNormalizedOnAxis(int axis, float value);
  void NotifyIfMoved();

  Rect viewBounds_;
  Rect contentBounds_;
  Vector2 velocity_{0.0f, 0.0f};
  bool dragging_ = false;
  Vector2 pointerStartLocal_{0.0f, 0.0f};
  Vector2 contentStartPosition_{0.0f, 0.0f};
  Vector2 prevPosition_{0.0f, 0.0f};
  Rect prevViewBounds_;
  Rect prevContentBounds_;
  bool havePrev_ = false;
};

}  // namespace engine
