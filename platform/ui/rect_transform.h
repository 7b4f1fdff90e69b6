// The rectangle of a UI object, laid out inside its parent's rectangle by anchors, pivot and size.
// It sits next to the object's Transform and keeps the Transform's local position in step: the
// Transform stays the one truth for "where", so tweens and scripts that move the Transform move
// the rectangle, and a later change of anchors or of the parent's size moves the Transform.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/ui/fwd.h"
#include "platform/ui/ui_types.h"

namespace engine {

struct RectParts;

class RectTransform final : public Component {
public:
  RectTransform();
  ~RectTransform() override;

  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  // A new object carrying a RectTransform, a child of parent (a root when null).
  static RectTransform& Create(std::string name, Transform* parent = nullptr, bool active = true);
  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetSizeDelta(Vector2 value);

  // Anchors, size and anchored position at once: one walk up to the canvas instead of one per
  // setter (a screen is built of hundreds of rects).
  void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);

  // Position of the pivot relative to the anchor reference point (the anchors' rectangle,
  // interpolated by the pivot), in the parent's units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);

  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Anchors at the parent's corners and zero offsets: fills the parent.
  void Stretch();

  // The rectangle in the object's own space: its origin is the pivot.
  Rect rect() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge and places the rectangle inset from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners in order lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // A screen-space canvas keeps its geometry in screen pixels, so this is the box on screen.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  // False when the rectangle is squashed flat (a zero scale), as no point maps back onto it.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
  bool WorldToLocalPoint(const Vector3& world, Vector2& local) const;

  RectTransform* parentRect() const;
  Canvas* canvas() const;  // the nearest canvas at or above this object

  // Brings this rect and the rects above it in step with the current layout now (the layout
  // pass does it each frame for every canvas).
  void SyncChain() const;

  // Advances on every change of any rect's anchors, pivot, size or anchored position; the layout
  // pass is skipped while it (and the hierarchy, and the watched transforms) stay put.
  static std::uint64_t changeCount() { return changeCount_; }

private:
  friend class CanvasRegistry;
  friend struct CanvasWalk;
  friend const RectParts& PartsOf(const RectTransform& rect);

  // Brings the Transform in step with the layout inside the given parent rectangle and returns
  // this rectangle's size; the canvas walk passes sizes down instead of recomputing them.
  Vector2 SyncWith(const RectTransform* parent, Vector2 parentSize) const;
  void Sync() const;
  void SyncSubtree() const;  // this and every rect below it
  Vector2 ComputeSize() const;
  Vector2 EffectivePivot() const;
  Vector2 AnchorReference(const RectTransform* parent, Vector2 parentSize) const;
  bool DriveAsRootCanvas() const;
  std::array<Vector3, 4> WorldCornersAssumingSynced() const;
  // The same, given the size ComputeSize would give.
  std::array<Vector3, 4> WorldCornersAssumingSynced(Vector2 size) const;
  Rect RectOfSize(Vector2 size) const;
  static void Changed() { ++changeCount_; }

  static inline std::uint64_t changeCount_ = 1;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The anchored position, and the local x, y last written to the Transform; a Transform whose
  // position differs from the latter was moved from outside and its position is taken over.
  mutable Vector2 anchored_{0.0f, 0.0f};
  mutable Vector2 written_{0.0f, 0.0f};
  // What UI components the object carries, kept so that the per-frame walks need no casts.
  mutable std::unique_ptr<RectParts> parts_;
};

}  // namespace engine
