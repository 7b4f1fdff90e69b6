// A picture (or a plain colour) filling its rectangle, optionally only a fraction of it: health
// bars and count-downs are filled images. Pixels are the renderer's business; this holds what it
// needs and the geometry helpers it can share with headless code.
#pragma once

#include <memory>

#include "platform/media/fwd.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace engine {

class Image final : public Graphic {
public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::shared_ptr<Sprite> sprite;  // null: a plain rectangle in color
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial:
  // 0 bottom, 1 left, 2 top, 3 right (Radial90: the corners bottom-left, top-left, ...).
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // 0..1; drawn clamped, a NaN draws nothing
  bool preserveAspect = false;

  float clampedFillAmount() const;

  // The part of the rectangle the picture covers: all of it, or, with preserveAspect, the
  // largest centred box of the sprite's width/height ratio (a ratio <= 0 keeps all of it).
  Rect GetDrawingRect(const Rect& rect, float spriteAspect) const;
  // For a filled image with a horizontal or vertical method, the filled part of drawRect; the
  // radial methods cover the whole box and the renderer cuts the wedge from the fill fields.
  Rect GetFilledRect(const Rect& drawRect) const;
};

}  // namespace engine
