// The UI draw list.
#include "platform/ui/ui_draw_list.h"

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"

namespace engine {

// Lays the canvases out first, so that the corners read during the walk are current, then walks
// each canvas and keeps the graphics that can show.
std::vector<UIDrawItem> BuildUIDrawList() {
  std::vector<UIDrawItem> items;
  CanvasRegistry::Current().UpdateLayout();
  for (Canvas* unit : Canvas::SortedForDrawing()) {
    CanvasWalk::Graphics(*unit, [&](const GraphicVisit& v) {
      UIDrawItem item;
      item.graphic = v.graphic;
      item.canvas = unit;
      item.corners = v.corners;
      item.color = v.graphic->drawColor();
      item.clipped = v.clipped;
      item.clipRect = v.clip;
      if (item.color.a <= 0.0f) return;
      // Overlaps is strict: with a clip ending at x 100, a graphic starting at 100 is left out.
      if (v.clipped && !v.clip.Overlaps(CanvasWalk::Bounds(v.corners))) return;
      items.push_back(item);
    });
  }
  return items;
}

}  // namespace engine
