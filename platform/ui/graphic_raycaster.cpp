// Ray test of one canvas.
#include "platform/ui/graphic_raycaster.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"

namespace engine {

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  Canvas* own = GetComponent<Canvas>();
  if (!own || !own->isActiveAndEnabled()) return;
  CanvasRegistry::Current().UpdateLayout();
  const std::vector<Canvas*> units = Canvas::SortedForDrawing();
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    Canvas* unit = *it;
    const bool below = unit->transform().IsChildOf(own->transform());
    const bool inside = own->transform().IsChildOf(unit->transform());
    if (!below && !inside) continue;
    std::vector<RaycastResult> hits;
    CanvasWalk::RaycastUnit(*unit, screenPoint, ignoreReversedGraphics, hits);
    // A canvas drawn inline in a larger one answers for its own objects only.
    for (RaycastResult& r : hits)
      if (below || r.gameObject->transform().IsChildOf(own->transform()))
        results.push_back(std::move(r));
  }
}

}  // namespace engine
