// Image geometry helpers.
#include "platform/ui/image.h"

#include <cmath>

namespace engine {

// Fits a rectangle in two separate steps, first to the sprite's proportions and then to the filled
// fraction. Both steps return a new Rect and leave the image unchanged.
float Image::clampedFillAmount() const {
  if (std::isnan(fillAmount)) return 0.0f;
  return Mathf::Clamp01(fillAmount);
}

Rect Image::GetDrawingRect(const Rect& rect, float spriteAspect) const {
  if (!preserveAspect || !(spriteAspect > 0.0f) || !std::isfinite(spriteAspect)) return rect;
  if (!(rect.width > 0.0f && rect.height > 0.0f)) return rect;
  const Vector2 c = rect.center();
  // The sprite is relatively wider than the box, so width is the limit: a 2:1 sprite in a 100 by
  // 100 box becomes 100 by 50, starting 25 above the bottom.
  if (spriteAspect > rect.width / rect.height) {
    const float h = rect.width / spriteAspect;
    return {rect.x, c.y - h * 0.5f, rect.width, h};
  }
  const float w = rect.height * spriteAspect;
  return {c.x - w * 0.5f, rect.y, w, rect.height};
}

Rect Image::GetFilledRect(const Rect& drawRect) const {
  if (type != Type::Filled) return drawRect;
  const float f = clampedFillAmount();
  Rect r = drawRect;
  if (fillMethod == FillMethod::Horizontal) {
    r.width = drawRect.width * f;
    // Pins the far edge: a width of 200 at 0.25 leaves 50, starting 150 in.
    if (fillOrigin == 1) r.x = drawRect.xMax() - r.width;
  } else if (fillMethod == FillMethod::Vertical) {
    r.height = drawRect.height * f;
    if (fillOrigin == 1) r.y = drawRect.yMax() - r.height;
  }
  return r;
}

}  // namespace engine
