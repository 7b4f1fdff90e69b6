// RectTransform layout. The anchored position is reconciled with the Transform's local position
// on every read and write (Sync): a Transform moved from outside hands its position over, and
// otherwise the Transform is placed from the anchored position inside the current parent rect.
#include "platform/ui/rect_transform.h"

#include <cstring>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/layout.h"

namespace engine {
namespace {

Vector2 ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// A root canvas fills the screen; a canvas under another canvas is laid out like any rect.
Canvas* RootCanvasOn(const RectTransform& rt) {
  const RectParts& parts = PartsOf(rt);
  return parts.underCanvas ? nullptr : parts.canvas;
}

// Which of the parts looked for a component's type is, worked out once per type (by the index
// AddComponent gives it): a screen is built of a few kinds of component.
enum PartBit : unsigned {
  kCanvasPart = 1u << 0,
  kScalerPart = 1u << 1,
  kRaycasterPart = 1u << 2,
  kMaskPart = 1u << 3,
  kGraphicPart = 1u << 4,
  kControllerPart = 1u << 5,
  kSourcePart = 1u << 6,
  kElementPart = 1u << 7,
  kKnownPart = 1u << 31,
};
unsigned PartBitsOf(Component& c) {
  static std::vector<unsigned> known;
  const std::uint32_t type = c.typeIndex();
  if (type != 0 && type < known.size() && known[type] != 0) return known[type] & ~kKnownPart;
  unsigned bits = 0;
  if (ComponentAs<Canvas>(&c)) bits |= kCanvasPart;
  if (ComponentAs<CanvasScaler>(&c)) bits |= kScalerPart;
  if (ComponentAs<GraphicRaycaster>(&c)) bits |= kRaycasterPart;
  if (ComponentAs<RectMask2D>(&c)) bits |= kMaskPart;
  if (ComponentAs<Graphic>(&c)) bits |= kGraphicPart;
  if (ComponentAs<LayoutController>(&c)) bits |= kControllerPart;
  if (ComponentAs<const LayoutSource>(&c)) bits |= kSourcePart;
  if (ComponentAs<LayoutElement>(&c)) bits |= kElementPart;
  if (type != 0) {
    if (known.size() <= type) known.resize(type + 1, 0);
    known[type] = bits | kKnownPart;
  }
  return bits;
}

int PartKey(const Component& c) {
  return c.GetInstanceID() * 2 + (c.IsAlive() ? 1 : 0);
}

// Solves world.xy = origin + u * ex + v * ey; false when the axes are (nearly) parallel, as they
// are for a rectangle scaled to zero.
bool Solve2D(Vector2 origin, Vector2 ex, Vector2 ey, Vector2 world, Vector2& out) {
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (!(std::abs(det) > 1e-12f)) return false;
  const Vector2 d = world - origin;
  out = {(d.x * ey.y - d.y * ey.x) / det, (ex.x * d.y - ex.y * d.x) / det};
  return true;
}

}  // namespace

RectTransform::RectTransform() {
  MarkUiPart();
}
RectTransform::~RectTransform() = default;

const RectParts& PartsOf(const RectTransform& rect) {
  if (!rect.parts_) rect.parts_ = std::make_unique<RectParts>();
  RectParts& parts = *rect.parts_;
  const std::uint64_t now = GameObject::uiStructureRevision();
  if (parts.checkedAt == now) return parts;
  const auto& components = rect.gameObject().components();
  // Components are only ever appended or marked dead. While the ones known are still the first
  // ones, as they are all the time an object is being built, only the new ones are looked at.
  std::size_t known = parts.key.size();
  if (known > components.size()) known = 0;
  for (std::size_t i = 0; i < known; ++i)
    if (parts.key[i] != PartKey(*components[i])) known = 0;
  if (known < parts.key.size() || known < components.size()) {
    if (known < parts.key.size()) {
      // Keep the lists' storage: the rect is most likely keyed again soon.
      std::vector<int> key = std::move(parts.key);
      std::vector<Graphic*> graphics = std::move(parts.graphics);
      key.clear();
      graphics.clear();
      parts = RectParts{};
      parts.key = std::move(key);
      parts.graphics = std::move(graphics);
    }
    parts.key.reserve(components.size());
    for (std::size_t i = known; i < components.size(); ++i) {
      Component* c = components[i].get();
      parts.key.push_back(PartKey(*c));
      if (!c->IsAlive()) continue;
      const unsigned bits = PartBitsOf(*c);
      if (bits == 0) continue;  // the rect itself, and most behaviours
      if ((bits & kCanvasPart) && !parts.canvas) parts.canvas = ComponentAs<Canvas>(c);
      if ((bits & kScalerPart) && !parts.scaler) parts.scaler = ComponentAs<CanvasScaler>(c);
      if ((bits & kRaycasterPart) && !parts.raycaster)
        parts.raycaster = ComponentAs<GraphicRaycaster>(c);
      if ((bits & kMaskPart) && !parts.mask) parts.mask = ComponentAs<RectMask2D>(c);
      if (bits & kGraphicPart) parts.graphics.push_back(ComponentAs<Graphic>(c));
      if (bits & kControllerPart)
        parts.controllers.push_back({ComponentAs<LayoutController>(c), c, c->asBehaviour()});
      if (bits & kSourcePart) parts.sources.emplace_back(ComponentAs<const LayoutSource>(c), c);
      if (bits & kElementPart) parts.elements.push_back(ComponentAs<LayoutElement>(c));
    }
  }
  parts.underCanvas = false;
  parts.topCanvasAbove = nullptr;
  // The nearest rect above knows the canvases above it already (for this revision too): only the
  // plain objects in between are looked at, instead of every ancestor for every rect.
  for (const Transform* p = rect.transform().parent(); p; p = p->parent()) {
    if (const RectTransform* above = RectOf(p->gameObject())) {
      const RectParts& up = PartsOf(*above);
      if (Canvas* top = up.underCanvas ? up.topCanvasAbove : up.canvas) {
        parts.underCanvas = true;
        parts.topCanvasAbove = top;
      }
      break;
    }
    if (Canvas* c = p->gameObject().GetComponent<Canvas>()) {
      parts.underCanvas = true;
      parts.topCanvasAbove = c;
    }
  }
  parts.checkedAt = now;
  return parts;
}

RectTransform* RectOf(const GameObject& object) {
  const auto& components = object.components();
  if (!components.empty()) {
    RectTransform* first = ComponentAs<RectTransform>(components[0].get());
    if (first && first->IsAlive()) return first;
  }
  return object.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, Transform* parent, bool active) {
  GameObject& go = GameObject::Create(std::move(name), parent, active);
  return go.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = RectOf(object)) return *rt;
  return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  const Transform* p = transform().parent();
  return p ? RectOf(p->gameObject()) : nullptr;
}

Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

// ---- layout arithmetic -------------------------------------------------------------------------

Vector2 RectTransform::ComputeSize() const {
  if (const Canvas* c = RootCanvasOn(*this)) return ScreenSize() / c->scaleFactor();
  const RectTransform* p = parentRect();
  const Vector2 parentSize = p ? p->ComputeSize() : Vector2(0.0f);
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::EffectivePivot() const {
  return RootCanvasOn(*this) ? Vector2(0.5f) : pivot_;
}

Vector2 RectTransform::AnchorReference(const RectTransform* parent, Vector2 parentSize) const {
  if (!parent) return Vector2(0.0f);  // under a plain object the anchored position is local
  const Vector2 parentMin = -parent->EffectivePivot() * parentSize;
  const Vector2 aMin = parentMin + anchorMin_ * parentSize;
  const Vector2 aMax = parentMin + anchorMax_ * parentSize;
  return aMin + (aMax - aMin) * pivot_;
}

// Only what differs is written: an unchanged canvas must not look moved to the next pass.
bool RectTransform::DriveAsRootCanvas() const {
  const Canvas* c = RootCanvasOn(*this);
  if (!c) return false;
  const float s = c->scaleFactor();
  const Vector2 screen = ScreenSize();
  Transform& t = transform();
  Vector3 scale(s, s, s);
  const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
  // Compared bit for bit with what the write would store, so that a written -0 stays written.
  auto differs = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) != 0; };
  const Quaternion identity = IdentityRotation();
  if (const Transform* p = t.parent()) {
    const Vector3 ps = p->lossyScale();
    for (int i = 0; i < 3; ++i)
      if (ps[i] != 0.0f) scale[i] /= ps[i];
    if (differs(t.localScale(), scale)) t.SetLocalScale(scale);
    // What SetRotation and SetPosition would store; both depend on the parent alone.
    if (differs(t.localRotation(), glm::normalize(glm::inverse(p->rotation()) * identity)))
      t.SetRotation(identity);
    if (differs(t.localPosition(), p->InverseTransformPoint(centre))) t.SetPosition(centre);
  } else {
    // Without a parent, local is world.
    if (differs(t.localScale(), scale)) t.SetLocalScale(scale);
    if (differs(t.localRotation(), identity)) t.SetLocalRotation(identity);
    if (differs(t.localPosition(), centre)) t.SetLocalPosition(centre);
  }
  anchored_ = screen * 0.5f;
  written_ = Vector2(t.localPosition());
  return true;
}

Vector2 RectTransform::SyncWith(const RectTransform* parent, Vector2 parentSize) const {
  if (DriveAsRootCanvas()) return ComputeSize();
  Transform& t = transform();
  const Vector3 lp = t.localPosition();
  const Vector2 ref = AnchorReference(parent, parentSize);
  if (lp.x != written_.x || lp.y != written_.y) anchored_ = Vector2(lp.x, lp.y) - ref;
  const Vector2 want = anchored_ + ref;
  if (want.x != lp.x || want.y != lp.y) t.SetLocalPosition({want.x, want.y, lp.z});
  written_ = want;
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::Sync() const {
  const RectTransform* p = parentRect();
  SyncWith(p, p ? p->ComputeSize() : Vector2(0.0f));
}

void RectTransform::SyncChain() const {
  std::vector<const RectTransform*> chain;
  for (const RectTransform* rt = this; rt; rt = rt->parentRect()) chain.push_back(rt);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::SyncSubtree() const {
  struct Down {
    static void Children(const RectTransform& rt, Vector2 size) {
      const GameObject& go = rt.gameObject();
      for (std::size_t i = 0; i < go.children().size(); ++i) {
        const RectTransform* c = RectOf(*go.children()[i]);
        if (c) Children(*c, c->SyncWith(&rt, size));
      }
    }
  };
  const RectTransform* p = parentRect();
  Down::Children(*this, SyncWith(p, p ? p->ComputeSize() : Vector2(0.0f)));
}

// ---- fields ------------------------------------------------------------------------------------

void RectTransform::SetAnchorMin(Vector2 value) {
  if (value == anchorMin_) return;
  Changed();
  Sync();
  anchorMin_ = value;
  SyncSubtree();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  if (value == anchorMax_) return;
  Changed();
  Sync();
  anchorMax_ = value;
  SyncSubtree();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Changed();
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  SyncSubtree();
}

void RectTransform::SetPivot(Vector2 value) {
  if (value == pivot_) return;
  Changed();
  Sync();
  pivot_ = value;
  SyncSubtree();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  if (value == sizeDelta_) return;
  Changed();
  Sync();
  sizeDelta_ = value;
  SyncSubtree();
}

void RectTransform::Place(Vector2 min, Vector2 max, Vector2 size, Vector2 position) {
  Changed();
  anchorMin_ = min;
  anchorMax_ = max;
  sizeDelta_ = size;
  // The anchored position is given, so whatever the Transform holds now is replaced rather than
  // taken over: no need to bring this rect in step first, as the other setters do.
  anchored_ = position;
  written_ = Vector2(transform().localPosition());
  SyncSubtree();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  Changed();
  Sync();
  anchored_ = value;
  Sync();
}

Vector3 RectTransform::anchoredPosition3D() const {
  Sync();
  return {anchored_.x, anchored_.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  Changed();
  Sync();
  anchored_ = {value.x, value.y};
  const Vector3 lp = transform().localPosition();
  transform().SetLocalPosition({lp.x, lp.y, value.z});
  Sync();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
  Changed();
  Sync();
  const Vector2 change = value - (anchored_ - sizeDelta_ * pivot_);
  sizeDelta_ -= change;
  anchored_ += change * (Vector2(1.0f) - pivot_);
  SyncSubtree();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Changed();
  Sync();
  const Vector2 change = value - (anchored_ + sizeDelta_ * (Vector2(1.0f) - pivot_));
  sizeDelta_ += change;
  anchored_ += change * pivot_;
  SyncSubtree();
}

void RectTransform::Stretch() {
  Changed();
  Sync();
  anchorMin_ = Vector2(0.0f);
  anchorMax_ = Vector2(1.0f);
  sizeDelta_ = Vector2(0.0f);
  anchored_ = Vector2(0.0f);
  SyncSubtree();
}

Rect RectTransform::rect() const {
  return RectOfSize(ComputeSize());
}

Rect RectTransform::RectOfSize(Vector2 size) const {
  const Vector2 p = EffectivePivot();
  return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const RectTransform* p = parentRect();
  const Vector2 parentSize = p ? p->ComputeSize() : Vector2(0.0f);
  Vector2 delta = sizeDelta_;
  delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  Sync();
  const float anchor = fromEnd ? 1.0f : 0.0f;
  const float anchored =
      fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  // Layout groups set every child on every pass; most passes change nothing.
  if (anchorMin_[axis] == anchor && anchorMax_[axis] == anchor && sizeDelta_[axis] == size &&
      anchored_[axis] == anchored)
    return;
  Changed();
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  anchored_[axis] = anchored;
  SyncSubtree();
}

// ---- corners and points ------------------------------------------------------------------------

namespace {
std::array<Vector3, 4> CornersOf(const Rect& r) {
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMin(), 0.0f)};
}
}  // namespace

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  return CornersOf(rect());
}

std::array<Vector3, 4> RectTransform::WorldCornersAssumingSynced() const {
  return WorldCornersAssumingSynced(ComputeSize());
}

std::array<Vector3, 4> RectTransform::WorldCornersAssumingSynced(Vector2 size) const {
  const Matrix4x4 m = transform().localToWorldMatrix();
  std::array<Vector3, 4> corners = CornersOf(RectOfSize(size));
  for (Vector3& c : corners) c = Vector3(m * Vector4(c, 1.0f));
  return corners;
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  SyncChain();
  return WorldCornersAssumingSynced();
}

Rect RectTransform::ScreenRect() const {
  const std::array<Vector3, 4> c = GetWorldCorners();
  Vector2 lo(c[0]), hi(c[0]);
  for (const Vector3& p : c) {
    lo = glm::min(lo, Vector2(p));
    hi = glm::max(hi, Vector2(p));
  }
  return Rect::MinMax(lo, hi);
}

bool RectTransform::WorldToLocalPoint(const Vector3& world, Vector2& local) const {
  const Matrix4x4 m = transform().localToWorldMatrix();
  return Solve2D(Vector2(m[3]), Vector2(m[0]), Vector2(m[1]), Vector2(world), local);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
  SyncChain();
  return WorldToLocalPoint({screenPoint.x, screenPoint.y, 0.0f}, local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
