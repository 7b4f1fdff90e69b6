// The canvas list, the layout pass and the draw-order walk.
#include "platform/ui/canvas_registry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace engine {

CanvasRegistry& CanvasRegistry::Current() {
  return Engine::Current().Get<CanvasRegistry>();
}

void CanvasRegistry::Add(Canvas& canvas) {
  for (const auto& r : canvases_)
    if (r.get() == &canvas) return;
  canvases_.emplace_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

std::vector<Canvas*> CanvasRegistry::Enabled() const {
  std::vector<Canvas*> out;
  for (const auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

std::vector<Canvas*> CanvasRegistry::Roots() const {
  std::vector<Canvas*> out = Enabled();
  std::erase_if(out, [](Canvas* c) { return !c->isRootCanvas(); });
  return out;
}

// ---- layout ------------------------------------------------------------------------------------

namespace {

struct ControllerEntry {
  LayoutController* controller = nullptr;
  int depth = 0;
  bool ownSize = false;
};

bool Usable(Component& c) {
  if (!c.IsAlive()) return false;
  auto* b = dynamic_cast<Behaviour*>(&c);
  return !b || b->isActiveAndEnabled();
}

// Places every rect of the subtree (top-down, so each sees its parent's final size) and gathers
// the layout controllers of active objects.
void Gather(const GameObject& go, const RectTransform* parent, Vector2 parentSize, int depth,
            std::vector<ControllerEntry>& out) {
  if (!go.activeInHierarchy()) return;
  const RectTransform* rt = RectOf(go);
  Vector2 size = parentSize;
  if (rt) {
    size = CanvasWalk::Place(*rt, parent, parentSize);
    for (const auto& [lc, owner] : PartsOf(*rt).controllers)
      if (Usable(*owner)) out.push_back({lc, depth, lc->controlsOwnSize()});
  }
  for (std::size_t i = 0; i < go.children().size(); ++i)
    Gather(*go.children()[i], rt ? rt : parent, size, depth + 1, out);
}

}  // namespace

void CanvasRegistry::UpdateLayout() {
  for (Canvas* root : Roots()) {
    std::vector<ControllerEntry> controllers;
    Gather(root->gameObject(), nullptr, Vector2(0.0f), 0, controllers);
    if (controllers.empty()) continue;
    std::stable_sort(controllers.begin(), controllers.end(),
                     [](const ControllerEntry& a, const ControllerEntry& b) {
                       if (a.depth != b.depth) return a.depth < b.depth;
                       return a.ownSize && !b.ownSize;
                     });
    // Widths first, since a height (wrapped text, a flexible grid) can depend on the width.
    for (int axis = 0; axis < 2; ++axis) {
      for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
        it->controller->CalculateLayoutInput(axis);
      for (const ControllerEntry& e : controllers) e.controller->SetLayout(axis);
    }
  }
}

// ---- walk --------------------------------------------------------------------------------------

namespace {

struct WalkState {
  const std::function<void(const GraphicVisit&)>* visit = nullptr;
  int depth = 0;
};

void WalkObject(const GameObject& go, bool isUnitRoot, const RectTransform* parent,
                Vector2 parentSize, bool clipped, Rect clip, WalkState& state) {
  if (!go.activeInHierarchy()) return;
  // Only objects with a rect take part in drawing; their children may still.
  const RectTransform* rt = RectOf(go);
  Vector2 size = parentSize;
  if (rt) {
    const RectParts& parts = PartsOf(*rt);
    // A disabled nested canvas draws nothing; one that sorts on its own is its own unit.
    if (!isUnitRoot && parts.canvas && (!parts.canvas->enabled() || parts.canvas->overrideSorting))
      return;
    size = CanvasWalk::Place(*rt, parent, parentSize);
    const std::array<Vector3, 4> corners = CanvasWalk::CornersOf(*rt);
    for (Graphic* g : parts.graphics) {
      if (!g->isActiveAndEnabled()) continue;
      GraphicVisit v;
      v.graphic = g;
      v.corners = corners;
      v.clipped = clipped;
      v.clip = clip;
      v.depth = state.depth++;
      (*state.visit)(v);
    }
    if (parts.mask && parts.mask->enabled()) {
      const Rect box = CanvasWalk::Bounds(corners);
      clip = clipped ? Rect::Intersect(clip, box) : box;
      clipped = true;
    }
  }
  for (std::size_t i = 0; i < go.children().size(); ++i)
    WalkObject(*go.children()[i], false, rt ? rt : parent, size, clipped, clip, state);
}

}  // namespace

Vector2 CanvasWalk::Place(const RectTransform& rect, const RectTransform* parent,
                          Vector2 parentSize) {
  return rect.SyncWith(parent, parentSize);
}

std::array<Vector3, 4> CanvasWalk::CornersOf(const RectTransform& rt) {
  return rt.WorldCornersAssumingSynced();
}

void CanvasWalk::Graphics(Canvas& unit, const std::function<void(const GraphicVisit&)>& visit) {
  WalkState state;
  state.visit = &visit;
  RectTransform& rt = unit.rectTransform();
  rt.SyncChain();
  const RectTransform* parent = rt.parentRect();
  WalkObject(unit.gameObject(), true, parent, parent ? parent->ComputeSize() : Vector2(0.0f), false,
             Rect{}, state);
}

bool CanvasWalk::QuadContains(const std::array<Vector3, 4>& c, Vector2 point) {
  // Corners are lower-left, upper-left, upper-right, lower-right of an affine image of a rect.
  const Vector2 origin(c[0]), ex = Vector2(c[3]) - origin, ey = Vector2(c[1]) - origin;
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (!(std::abs(det) > 1e-9f)) return false;
  const Vector2 d = point - origin;
  const float u = (d.x * ey.y - d.y * ey.x) / det;
  const float v = (ex.x * d.y - ex.y * d.x) / det;
  return u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f;
}

Rect CanvasWalk::Bounds(const std::array<Vector3, 4>& c) {
  Vector2 lo(c[0]), hi(c[0]);
  for (const Vector3& p : c) {
    lo = glm::min(lo, Vector2(p));
    hi = glm::max(hi, Vector2(p));
  }
  return Rect::MinMax(lo, hi);
}

void CanvasWalk::RaycastUnit(Canvas& unit, Vector2 point, bool ignoreReversed,
                             std::vector<RaycastResult>& out) {
  std::vector<RaycastResult> hits;
  Canvas* sorting = &unit;
  Graphics(unit, [&](const GraphicVisit& v) {
    Graphic& g = *v.graphic;
    if (!g.raycastTarget) return;
    if (v.clipped && !v.clip.Contains(point)) return;
    if (!QuadContains(v.corners, point)) return;
    // The viewer looks along +z; a graphic turned round shows its back.
    if (ignoreReversed && g.transform().forward().z <= 0.0f) return;
    if (!g.IsRaycastLocationValid(point)) return;
    RaycastResult r;
    r.gameObject = &g.gameObject();
    r.graphic = &g;
    r.canvas = sorting;
    r.sortingOrder = sorting->sortingOrder;
    r.depth = v.depth;
    r.screenPosition = point;
    r.worldPosition = {point.x, point.y, v.corners[0].z};
    hits.push_back(std::move(r));
  });
  out.insert(out.end(), std::make_move_iterator(hits.rbegin()),
             std::make_move_iterator(hits.rend()));
}

}  // namespace engine
