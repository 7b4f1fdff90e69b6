// Graphic base and the rectangle mask.
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
  return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
  return GetComponentInParent<Canvas>();
}

std::array<Vector3, 4> Graphic::GetWorldCorners() {
  return rectTransform().GetWorldCorners();
}

void Graphic::Awake() {
  RectTransform::Of(gameObject());
}

}  // namespace engine
