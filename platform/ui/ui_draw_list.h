// What a renderer draws of the UI, in order: one item per visible graphic, canvases in their
// sorting order, graphics in hierarchy order within each. The ray test walks the same order,
// so what is drawn last is what is hit first. A renderer reads the item's graphic for the rest
// (dynamic_cast to Image for sprite and fill, to Text for string, font size and alignment).
#pragma once

#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/fwd.h"
#include "platform/ui/ui_types.h"

namespace engine {

struct UIDrawItem {
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;    // the sorting canvas: mode, camera, plane distance, order
  std::array<Vector3, 4> corners{};  // lower-left, upper-left, upper-right, lower-right; x, y in
                                     // screen pixels
  Color color{1, 1, 1, 1};           // the graphic's colour with its tint
  bool clipped = false;              // draw only inside clipRect (screen pixels)
  Rect clipRect;
};

// Lays the canvases out and lists what they draw. Graphics with nothing to show (fully clear
// colour, or clipped away entirely) are left out.
std::vector<UIDrawItem> BuildUIDrawList();

}  // namespace engine
