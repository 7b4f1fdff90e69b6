// The canvas list, the layout pass and the draw-order walk.
#include "platform/ui/canvas_registry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/input/screen.h"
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
  ++registryRevision_;
}

void CanvasRegistry::Remove(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
  ++registryRevision_;
}

void CanvasRegistry::RefreshEnabled() {
  const std::pair now{GameObject::uiStructureRevision(), registryRevision_};
  if (enabledAt_ == now) return;
  enabledAt_ = now;
  enabled_.clear();
  for (const auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled())
      enabled_.push_back({c, &c->rootCanvas(), c->isRootCanvas()});
}

const std::vector<CanvasRegistry::Entry>& CanvasRegistry::EnabledWithRoots() {
  RefreshEnabled();
  return enabled_;
}

void CanvasRegistry::RefreshRoots() {
  RefreshEnabled();
  if (rootsAt_ == enabledAt_) return;
  rootsAt_ = enabledAt_;
  roots_.clear();
  for (const Entry& e : enabled_)
    if (e.isRoot) roots_.push_back({.canvas = e.canvas});
}

// ---- layout ------------------------------------------------------------------------------------

namespace {

// Places every rect of the subtree (top-down, so each sees its parent's final size) and gathers
// the layout controllers of active objects. Each rect it places is watched from then on: a
// write to its position (or, for the root, to any of its transform) brings the next pass.
template <class Entry>
void Gather(const GameObject& go, const RectTransform* parent, Vector2 parentSize, int depth,
            std::uint64_t pass, std::vector<Entry>& out) {
  if (!go.activeInHierarchy()) return;
  const RectTransform* rt = RectOf(go);
  Vector2 size = parentSize;
  if (rt) {
    rt->transform().WatchWrites(depth == 0 ? Transform::kWatchAll : Transform::kWatchPosition);
    const RectParts& parts = PartsOf(*rt);
    parts.placedUnder = parent;
    parts.placedIn = parentSize;
    parts.placedInPass = pass;
    size = CanvasWalk::Place(*rt, parent, parentSize);
    for (const RectParts::Controller& c : parts.controllers) {
      const bool usable = c.owner->IsAlive() && (!c.behaviour || c.behaviour->isActiveAndEnabled());
      if (usable) out.push_back({c.controller, &go, depth, c.controller->controlsOwnSize()});
    }
  }
  for (std::size_t i = 0; i < go.children().size(); ++i)
    Gather(*go.children()[i], rt ? rt : parent, size, depth + 1, pass, out);
}

}  // namespace

CanvasRegistry::Stamp CanvasRegistry::Now() const {
  Stamp s;
  s.structure = GameObject::uiStructureRevision();
  s.watchedWrites = Transform::watchedWrites();
  s.rectChanges = RectTransform::changeCount();
  s.registry = registryRevision_;
  s.screenWidth = Screen::width();
  s.screenHeight = Screen::height();
  return s;
}

void CanvasRegistry::LayOut(Root& root) {
  ++canvasesLaidOut_;
  root.pass = ++passes_;
  controllers_.clear();
  Gather(root.canvas->gameObject(), nullptr, Vector2(0.0f), 0, root.pass, controllers_);
  std::stable_sort(controllers_.begin(), controllers_.end(),
                   [](const ControllerEntry& a, const ControllerEntry& b) {
                     if (a.depth != b.depth) return a.depth < b.depth;
                     return a.ownSize && !b.ownSize;
                   });
  // Widths first, since a height (wrapped text, a flexible grid) can depend on the width.
  for (int axis = 0; axis < 2 && !controllers_.empty(); ++axis) {
    for (auto it = controllers_.rbegin(); it != controllers_.rend(); ++it)
      it->controller->CalculateLayoutInput(axis);
    for (const ControllerEntry& e : controllers_) e.controller->SetLayout(axis);
  }
  // A root canvas under plain objects is placed through their transforms: those count too.
  for (Transform* p = root.canvas->transform().parent(); p; p = p->parent())
    p->WatchWrites(Transform::kWatchAll);
  root.laidOut = true;
  root.hasControllers = !controllers_.empty();
  root.controllers = controllers_;
  root.inputsKnown = root.hasControllers && CollectInputs(root, root.inputs);
}

namespace {

// What a controller on `object` reads of it and of its children: the sizes their layout sources
// ask for (texts, groups, layout elements) and whether an element takes itself out.
void AppendSources(const GameObject& object, LayoutInputs& out) {
  const RectTransform* rt = RectOf(object);
  if (!rt) return;
  const RectParts& parts = PartsOf(*rt);
  for (const auto& [source, owner] : parts.sources) {
    if (!owner->IsAlive()) continue;
    for (int axis = 0; axis < 2; ++axis) {
      const LayoutSizes sizes = source->GetLayoutSizes(axis);
      out.insert(out.end(), {sizes.min, sizes.preferred, sizes.flexible});
    }
    out.push_back(static_cast<float>(source->layoutPriority()));
  }
  for (const LayoutElement* e : parts.elements) out.push_back(e->ignoreLayout ? 1.0f : 0.0f);
}

bool SameBits(const LayoutInputs& a, const LayoutInputs& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

}  // namespace

bool CanvasRegistry::CollectInputs(const Root& root, LayoutInputs& out) {
  out.clear();
  for (const ControllerEntry& e : root.controllers) {
    if (!e.controller->AppendInputs(out)) return false;
    AppendSources(*e.object, out);
    for (const auto& child : e.object->children()) AppendSources(*child, out);
  }
  return true;
}

// Only a rect moved by a write to its transform (a tween, a script) can be placed again on its
// own: nothing else in the layout reads its position, unless a layout group places it, or it is
// a root canvas, or a plain object above one.
bool CanvasRegistry::SortMoved() {
  for (const Transform* t : written_) {
    const RectTransform* rt = RectOf(t->gameObject());
    if (!rt) return false;
    const RectParts& parts = PartsOf(*rt);
    Root* owner = nullptr;
    for (Root& r : roots_)
      if (r.laidOut && r.pass == parts.placedInPass) owner = &r;
    if (!owner) return false;
    if (owner->due) continue;
    const Transform* parent = t->parent();
    const bool placedByOthers = &t->gameObject() == &owner->canvas->gameObject() ||
                                !parts.controllers.empty() ||
                                (parent && parent->gameObject().GetComponent<LayoutController>());
    if (placedByOthers)
      owner->due = true;
    else
      owner->moved.push_back(rt);
  }
  return true;
}

// A pass that would change nothing is skipped. The stamp is taken before laying out, so what the
// pass itself moves brings one more pass, as a full layout on every frame would also make.
void CanvasRegistry::UpdateLayout() {
  const Stamp now = Now();
  const bool listed = Transform::TakeWatchedWritten(written_);
  Stamp unmoved = now;
  unmoved.watchedWrites = laidOutAt_.watchedWrites;
  // Besides the transforms that were written, nothing changed: the list can tell what is due.
  // (An empty list with a moved count means someone else took it: then nothing can be told.)
  const bool onlyMoved = !alwaysFull && listed && unmoved == laidOutAt_ &&
                         (!written_.empty() || now.watchedWrites == laidOutAt_.watchedWrites);
  const bool changed = !onlyMoved && !(now == laidOutAt_);
  RefreshRoots();
  bool any = false;
  for (Root& r : roots_) {
    const CanvasScaleInputs scale = r.canvas->scaleInputs();
    r.due = alwaysFull || changed || !r.laidOut || !(scale == r.scale);
    r.scale = scale;
    r.moved.clear();
    // Unchanged tree: the controllers of the last pass are still the ones, and still alive.
    if (!r.due && r.hasControllers)
      r.due = !r.inputsKnown || !CollectInputs(r, inputs_) || !SameBits(inputs_, r.inputs);
    any = any || r.due;
  }
  if (onlyMoved && !written_.empty() && !SortMoved())
    for (Root& r : roots_) r.due = true;
  for (const Root& r : roots_) any = any || r.due || !r.moved.empty();
  if (!any) return;
  laidOutAt_ = now;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    Root& r = roots_[i];
    if (r.due) {
      LayOut(r);
      continue;
    }
    for (const RectTransform* rt : r.moved) {
      const RectParts& parts = PartsOf(*rt);
      CanvasWalk::Place(*rt, parts.placedUnder, parts.placedIn);
      ++rectsReplaced_;
    }
  }
}

// ---- walk --------------------------------------------------------------------------------------

namespace {

struct WalkState {
  const std::function<void(const GraphicVisit&)>* visit = nullptr;
  int depth = 0;
  bool targetsOnly = false;  // the ray test: graphics that take no rays are counted, not visited
};

// `exact` tells that parentSize is what the parent's own rect() would give: true unless a plain
// object lies between here and the unit's root, where the walk hands the size of the rect above
// it down, but a rect's own size counts a plain parent as size 0.
void WalkObject(const GameObject& go, bool isUnitRoot, const RectTransform* parent,
                Vector2 parentSize, bool exact, bool clipped, Rect clip, WalkState& state) {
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
    const bool masks = parts.mask && parts.mask->enabled();
    bool visits = masks || !state.targetsOnly;
    for (Graphic* g : parts.graphics) visits = visits || g->raycastTarget;
    // The corners cost a matrix: a rect that shows nothing the walk hands out needs none.
    std::array<Vector3, 4> corners{};
    if (visits) corners = exact ? CanvasWalk::CornersOf(*rt, size) : CanvasWalk::CornersOf(*rt);
    for (Graphic* g : parts.graphics) {
      if (!g->isActiveAndEnabled()) continue;
      const int depth = state.depth++;
      if (state.targetsOnly && !g->raycastTarget) continue;
      GraphicVisit v;
      v.graphic = g;
      v.corners = corners;
      v.clipped = clipped;
      v.clip = clip;
      v.depth = depth;
      (*state.visit)(v);
    }
    if (masks) {
      const Rect box = CanvasWalk::Bounds(corners);
      clip = clipped ? Rect::Intersect(clip, box) : box;
      clipped = true;
    }
  } else {
    exact = false;
  }
  for (std::size_t i = 0; i < go.children().size(); ++i)
    WalkObject(*go.children()[i], false, rt ? rt : parent, size, exact, clipped, clip, state);
}

}  // namespace

Vector2 CanvasWalk::Place(const RectTransform& rect, const RectTransform* parent,
                          Vector2 parentSize) {
  return rect.SyncWith(parent, parentSize);
}

std::array<Vector3, 4> CanvasWalk::CornersOf(const RectTransform& rt) {
  return rt.WorldCornersAssumingSynced();
}

std::array<Vector3, 4> CanvasWalk::CornersOf(const RectTransform& rt, Vector2 size) {
  return rt.WorldCornersAssumingSynced(size);
}

void CanvasWalk::Graphics(Canvas& unit, const std::function<void(const GraphicVisit&)>& visit,
                          bool raycastTargetsOnly) {
  WalkState state;
  state.visit = &visit;
  state.targetsOnly = raycastTargetsOnly;
  RectTransform& rt = unit.rectTransform();
  rt.SyncChain();
  const RectTransform* parent = rt.parentRect();
  WalkObject(unit.gameObject(), true, parent, parent ? parent->ComputeSize() : Vector2(0.0f), true,
             false, Rect{}, state);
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
  Graphics(
      unit,
      [&](const GraphicVisit& v) {
        Graphic& g = *v.graphic;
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
      },
      true);
  out.insert(out.end(), std::make_move_iterator(hits.rbegin()),
             std::make_move_iterator(hits.rend()));
}

}  // namespace engine
