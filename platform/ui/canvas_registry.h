// Internal to the UI module: the per-engine list of enabled canvases, the layout pass, and the
// walk over a canvas's graphics in draw order that the ray test and the draw list share, so that
// what is hit first is always what is drawn last.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/ui/fwd.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_types.h"

namespace engine {

class LayoutController;
class LayoutElement;
class LayoutSource;
class RectMask2D;

// The UI components on the object of one RectTransform. Rebuilt whenever the object's list of
// components changes; the key (instance ids, which are never reused, and liveness) tells, so the
// pointers are never stale. Enabled states are checked where the parts are used.
struct RectParts {
  std::vector<int> key;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
  RectMask2D* mask = nullptr;
  std::vector<Graphic*> graphics;
  std::vector<std::pair<LayoutController*, Component*>> controllers;
  std::vector<std::pair<const LayoutSource*, const Component*>> sources;
  std::vector<LayoutElement*> elements;
};
const RectParts& PartsOf(const RectTransform& rect);
// The object's RectTransform, or null; quick when it is the first component, as Create makes it.
RectTransform* RectOf(const GameObject& object);

class CanvasRegistry final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Canvases;
  static CanvasRegistry& Current();

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);
  // Enabled canvases of active objects, in the order they were enabled.
  std::vector<Canvas*> Enabled() const;
  // Enabled root canvases only.
  std::vector<Canvas*> Roots() const;

  void UpdateLayout();
  void LateUpdate() override { UpdateLayout(); }

  Text::MeasureFunction measure;

private:
  std::vector<Ref<Canvas>> canvases_;
};

// One graphic met by the walk, with its corners (world = screen pixels) and the clip rectangle
// of the RectMask2D objects above it.
struct GraphicVisit {
  Graphic* graphic = nullptr;
  std::array<Vector3, 4> corners{};
  bool clipped = false;
  Rect clip;
  int depth = 0;
};

struct CanvasWalk {
  // Visits the graphics that `unit` draws, in draw order: active objects only, enabled graphics
  // only, and not those of nested canvases that sort on their own.
  static void Graphics(Canvas& unit, const std::function<void(const GraphicVisit&)>& visit);
  static std::array<Vector3, 4> CornersOf(const RectTransform& rect);  // rect already synced
  // Places rect inside its parent's rectangle of the given size; returns its own size.
  static Vector2 Place(const RectTransform& rect, const RectTransform* parent, Vector2 parentSize);
  // Whether a screen point lies inside the (possibly rotated) quad of corners; a flat quad
  // contains nothing.
  static bool QuadContains(const std::array<Vector3, 4>& corners, Vector2 point);
  // The axis-aligned box around the corners.
  static Rect Bounds(const std::array<Vector3, 4>& corners);
  // Appends the hits of one drawing unit, topmost first.
  static void RaycastUnit(Canvas& unit, Vector2 point, bool ignoreReversed,
                          std::vector<RaycastResult>& out);
};

}  // namespace engine
