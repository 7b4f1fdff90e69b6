// Scroll view: drag, bounds, elastic spring-back and inertia.
#include "platform/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

// How far content pulled past an edge by `overStretching` actually moves: less and less the
// further it is pulled, never past one view size.
float RubberDelta(float overStretching, float viewSize) {
  // Written as a negated test so that a NaN size is turned away along with zero and negative ones,
  // before the size is used as a divisor.
  if (!(viewSize > 0.0f)) return 0.0f;
  // With a view of 200 and a pull of 100, the fraction is 1 - 1 / 1.275, about 0.216, so the
  // content moves about 43. The sign of the pull is put back at the end.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         Mathf::Sign(overStretching);
}

}  // namespace

// Not a plain getter: with no viewport set, this adds a RectTransform to the object if it has
// none.
RectTransform& ScrollRect::viewRect() {
  if (RectTransform* v = viewport.get()) return *v;
  return RectTransform::Of(gameObject());
}

// The drag handlers test this before they use content without a null check of their own.
bool ScrollRect::IsActive() const {
  return isActiveAndEnabled() && static_cast<bool>(content);
}

// Both rectangles end up in the view's local space, where they can be compared directly. They are
// a snapshot, so they must be refreshed after the content moves and before CalculateOffset is
// asked about it.
void ScrollRect::UpdateBounds() {
  RectTransform& view = viewRect();
  viewBounds_ = view.rect();
  RectTransform* c = content.get();
  if (!c) {
    contentBounds_ = Rect{};
    return;
  }
  // Going through world corners takes in the content's scale and rotation; the bounds are the box
  // around the four converted points.
  const std::array<Vector3, 4> corners = c->GetWorldCorners();
  Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Vector3& w : corners) {
    Vector2 p;
    if (!view.WorldToLocalPoint(w, p)) {
      contentBounds_ = viewBounds_;  // a flattened view shows nothing to scroll
      return;
    }
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view is treated as view-sized, grown about its pivot, so that it
  // rests where its pivot puts it instead of being pushed to an edge.
  const Vector2 excess = viewBounds_.size() - (hi - lo);
  const Vector2 pivot = c->pivot();
  // A view 100 high with content 60 high leaves an excess of 40. With pivot y at 1 all of it goes
  // below, so the top edge stays where it is; with 0.5 each side gets 20.
  for (int i = 0; i < 2; ++i) {
    if (excess[i] > 0.0f) {
      lo[i] -= excess[i] * pivot[i];
      hi[i] += excess[i] * (1.0f - pivot[i]);
    }
  }
  contentBounds_ = Rect::MinMax(lo, hi);
}

// Returns the correction that brings the content back over the view if it were moved by delta from
// contentBounds_. For a view of 0 to 100 and content of 0 to 300, a delta of 20 leaves a gap of 20
// at the low end and gives -20. The small tolerances keep rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  const bool axes[2] = {horizontal, vertical};
  for (int i = 0; i < 2; ++i) {
    if (!axes[i]) continue;
    const float min = contentBounds_.min()[i] + delta[i];
    const float max = contentBounds_.max()[i] + delta[i];
    const float maxOffset = viewBounds_.max()[i] - max;
    const float minOffset = viewBounds_.min()[i] - min;
    if (minOffset < -0.001f)
      offset[i] = minOffset;
    else if (maxOffset > 0.001f)
      offset[i] = maxOffset;
  }
  return offset;
}

// A locked axis keeps its current coordinate whatever the caller computed, and the bounds are
// refreshed only after a real move.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// ---- drag --------------------------------------------------------------------------------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  // Stops a glide before the new drag begins; content past an edge can still spring back, as that
  // needs no starting speed.
  velocity_ = Vector2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!IsActive()) return;
  UpdateBounds();
  // From the press point, so the content follows the finger from where it touched down rather
  // than from where it crossed the drag threshold.
  if (!viewRect().ScreenPointToLocalPoint(data.pressPosition, pointerStartLocal_)) return;
  // Both start points stay fixed for the whole drag, so OnDrag works from the total pointer
  // movement. dragging_ is set last: when the point can't be converted, the drag never starts.
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !IsActive()) return;
  Vector2 local;
  if (!viewRect().ScreenPointToLocalPoint(data.position, local)) return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // CalculateOffset expects a move relative to the bounds just measured, so the absolute target is
  // turned into a difference from the current position.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // This puts the content exactly at the edge; Elastic then gives back the damped part of the
  // pull. Pulled 100 too far in a view of 200, the offset is -100 and the content ends about 43
  // past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  // The velocity is kept, as LateUpdate uses it for the glide after release.
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2(0.0f);
}

// ---- per frame ---------------------------------------------------------------------------------

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  const float dt = Engine::Current().time().unscaledDeltaTime;
  // The velocity estimate below divides by dt. A frame without time also skips NotifyIfMoved, so a
  // move made in it is reported on a later frame.
  if (!(dt > 0.0f)) return;
  const Vector2 offset = CalculateOffset(Vector2(0.0f));

  if (!dragging_ && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
    Vector2 position = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
      // Springing back is decided per axis, so one axis can return to its edge while the other
      // still glides. SmoothDamp updates speed in place, and it is stored for the next frame.
      if (movementType == MovementType::Elastic && offset[i] != 0.0f) {
        float speed = velocity_[i];
        position[i] = Mathf::SmoothDamp(position[i], position[i] + offset[i], speed,
                                        std::max(elasticity, 0.0001f), dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[i] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second, however many frames that took.
        velocity_[i] *= std::pow(Mathf::Clamp01(decelerationRate), dt);
        if (std::abs(velocity_[i]) < 1.0f) velocity_[i] = 0.0f;
        position[i] += velocity_[i] * dt;
      } else {
        velocity_[i] = 0.0f;
      }
    }
    // Checked again with the new position, because the glide may have carried the content past an
    // edge since offset was computed.
    if (movementType == MovementType::Clamped) {
      position += CalculateOffset(position - c->anchoredPosition());
    }
    SetContentAnchoredPosition(position);
  }

  if (dragging_ && inertia) {
    // prevPosition_ is still last frame's position here; NotifyIfMoved overwrites it, so it has to
    // run after this.
    const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    // Blending smooths out uneven pointer movement. At a dt of 0.02 the new speed counts for a
    // fifth; from 0.1 upwards it replaces the old one.
    velocity_ = glm::mix(velocity_, newVelocity, Mathf::Clamp01(dt * 10.0f));
  }
  if (!horizontal) velocity_.x = 0.0f;
  if (!vertical) velocity_.y = 0.0f;
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  RectTransform* c = content.get();
  if (!c) return;
  const Vector2 position = c->anchoredPosition();
  // A resized view or content also counts as a move, since it can change the normalized position.
  // The first call only records the state and raises nothing.
  const bool moved = !havePrev_ || position != prevPosition_ || viewBounds_ != prevViewBounds_ ||
                     contentBounds_ != prevContentBounds_;
  const bool first = !havePrev_;
  // Stored before the event is raised, so a handler that moves the content causes another event
  // next frame.
  prevPosition_ = position;
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  havePrev_ = true;
  if (moved && !first) onValueChanged.Raise(normalizedPosition());
}

// ---- normalized position -----------------------------------------------------------------------

float ScrollRect::NormalizedOnAxis(int axis) {
  UpdateBounds();
  const float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
  const float viewMin = viewBounds_.min()[axis], contentMin = contentBounds_.min()[axis];
  // With nothing hidden there is no range to divide by, so the answer is just one end or the
  // other.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  // For a view of 0 to 100 and content of -50 to 250, this is 50 / 200, or 0.25.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
  RectTransform* c = content.get();
  if (!c || std::isnan(value)) return;
  UpdateBounds();
  // Content no larger than the view has been grown to its size by UpdateBounds, so this is zero
  // and value has no effect.
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  const float wantMin = viewBounds_.min()[axis] - value * hidden;
  Vector2 position = c->anchoredPosition();
  const float shift = wantMin - contentBounds_.min()[axis];
  // A tiny shift is ignored and leaves the velocity alone; a real jump stops the glide on this
  // axis. No event is raised here, as LateUpdate notices the change.
  if (std::abs(shift) > 0.01f) {
    position[axis] += shift;
    c->SetAnchoredPosition(position);
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

Vector2 ScrollRect::normalizedPosition() {
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}
void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedOnAxis(0, value.x);
  SetNormalizedOnAxis(1, value.y);
}
float ScrollRect::horizontalNormalizedPosition() {
  return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedOnAxis(0, value);
}
float ScrollRect::verticalNormalizedPosition() {
  return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedOnAxis(1, value);
}

}  // namespace engine
