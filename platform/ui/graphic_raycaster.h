// Makes a canvas take part in pointer events: the event system casts UI rays only into canvases
// whose object carries an enabled GraphicRaycaster. It also answers "what of this canvas lies
// under that screen point", for code that asks about one canvas.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class GraphicRaycaster final : public Behaviour {
public:
  // Graphics turned to face away from the viewer (flipped about x or y) are not hit.
  bool ignoreReversedGraphics = true;

  // Appends the raycast-target graphics of this canvas (and of the canvases nested in it) under
  // the screen point, topmost first. Lays the canvases out first.
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine
