// Base of everything a canvas draws: a coloured rectangle that may take pointer rays. Drawing
// order is the hierarchy's: parents before children, earlier siblings before later ones, so a
// later sibling covers an earlier one and is hit first.
#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/fwd.h"

namespace engine {

class Graphic : public Behaviour {
public:
  Color color = Colors::white;
  bool raycastTarget = true;  // false: rays pass through to what lies beneath

  // Multiplied into color when drawn; a Selectable's colour tint writes it.
  Color tintColor = Colors::white;
  Color drawColor() const { return color * tintColor; }

  RectTransform& rectTransform();
  Canvas* canvas() const;  // nearest canvas at or above, null when not under one
  std::array<Vector3, 4> GetWorldCorners();

  // Whether a ray at this screen point, already inside the rectangle, counts as a hit.
  virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }

  void Awake() override;
};

// Clips the drawing and the pointer rays of its children to its rectangle (scroll viewports).
class RectMask2D final : public Behaviour {};

}  // namespace engine
