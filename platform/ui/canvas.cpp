// Canvas and CanvasScaler.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Canvas& Canvas::Create(std::string name, RenderMode mode, Transform* parent) {
  RectTransform& rt = RectTransform::Create(std::move(name), parent);
  GameObject& go = rt.gameObject();
  Canvas& canvas = go.AddComponent<Canvas>();
  canvas.renderMode = mode;
  go.AddComponent<CanvasScaler>();
  go.AddComponent<GraphicRaycaster>();
  rt.SyncChain();  // on screen at once, also while a scene is still being built
  return canvas;
}

float Canvas::scaleFactor() const {
  // Looked up through the rect's cached parts: this runs for every rect in every layout pass.
  const RectTransform* rect = RectOf(gameObject());
  const CanvasScaler* scaler = rect ? PartsOf(*rect).scaler : GetComponent<CanvasScaler>();
  if (scaler && scaler->enabled())
    return scaler->ComputeScaleFactor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  return scaleFactor_;
}

CanvasScaleInputs Canvas::scaleInputs() const {
  CanvasScaleInputs in;
  in.own = scaleFactor_;
  const RectTransform* rect = RectOf(gameObject());
  const CanvasScaler* scaler = rect ? PartsOf(*rect).scaler : GetComponent<CanvasScaler>();
  if (scaler && scaler->enabled()) {
    in.scaler = true;
    in.mode = static_cast<int>(scaler->uiScaleMode);
    in.constant = scaler->scaleFactor;
    in.reference = scaler->referenceResolution;
    in.match = static_cast<int>(scaler->screenMatchMode);
    in.matchWidthOrHeight = scaler->matchWidthOrHeight;
  }
  return in;
}

void Canvas::SetScaleFactor(float value) {
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Log("Canvas " + name() + ": scale factor must be a positive number; keeping " +
        std::to_string(scaleFactor_));
    return;
  }
  scaleFactor_ = value;
}

// Both answer from the rect's cached parts, kept until the hierarchy changes: the event system
// and the draw list ask on every frame.
bool Canvas::isRootCanvas() const {
  if (const RectTransform* rect = RectOf(gameObject())) return !PartsOf(*rect).underCanvas;
  const Transform* p = transform().parent();
  return !(p && p->gameObject().GetComponentInParent<Canvas>());
}

const Canvas& Canvas::rootCanvas() const {
  if (const RectTransform* rect = RectOf(gameObject())) {
    const Canvas* top = PartsOf(*rect).topCanvasAbove;
    return top ? *top : *this;
  }
  const Canvas* top = this;
  for (const Transform* p = transform().parent(); p; p = p->parent())
    if (const Canvas* c = p->gameObject().GetComponent<Canvas>()) top = c;
  return *top;
}

Canvas& Canvas::rootCanvas() {
  return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas());
}

Canvas& Canvas::sortingCanvas() {
  Canvas* c = this;
  while (!c->isRootCanvas() && !c->overrideSorting)
    c = c->transform().parent()->gameObject().GetComponentInParent<Canvas>();
  return *c;
}

bool Canvas::drawsWithCamera() const {
  const Canvas& root = rootCanvas();
  return root.renderMode == RenderMode::ScreenSpaceCamera && static_cast<bool>(root.worldCamera);
}

RectTransform& Canvas::rectTransform() {
  return RectTransform::Of(gameObject());
}

// The canvas is placed over the screen here and by every layout pass, so that world positions
// given to UI objects (screen points) mean the same before and after the first frame.
void Canvas::Awake() {
  RectTransform::Of(gameObject()).SyncChain();
}

void Canvas::OnEnable() {
  EventSystem::Current();  // pointer events start with the first canvas
  CanvasRegistry::Current().Add(*this);
  rectTransform().SyncChain();
}

void Canvas::OnDisable() {
  if (auto* registry = Engine::Current().Find<CanvasRegistry>()) registry->Remove(*this);
}

void Canvas::ForceUpdateCanvases() {
  CanvasRegistry::Current().UpdateLayout();
}

std::vector<Canvas*> Canvas::SortedForDrawing() {
  const std::vector<CanvasRegistry::Entry>& all = CanvasRegistry::Current().EnabledWithRoots();
  std::vector<const CanvasRegistry::Entry*> units;
  units.reserve(all.size());
  for (const CanvasRegistry::Entry& e : all)
    if (e.isRoot || e.canvas->overrideSorting) units.push_back(&e);
  // drawsWithCamera, with the root already known.
  auto overlay = [](const CanvasRegistry::Entry* u) {
    return !(u->root->renderMode == RenderMode::ScreenSpaceCamera &&
             static_cast<bool>(u->root->worldCamera));
  };
  std::stable_sort(units.begin(), units.end(), [&](const auto* a, const auto* b) {
    const bool aOverlay = overlay(a), bOverlay = overlay(b);
    if (aOverlay != bOverlay) return !aOverlay;
    return a->canvas->sortingOrder < b->canvas->sortingOrder;
  });
  std::vector<Canvas*> out;
  out.reserve(units.size());
  for (const auto* u : units) out.push_back(u->canvas);
  return out;
}

// ---- scaler ------------------------------------------------------------------------------------

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  auto sane = [](float v) { return v > 0.0f && std::isfinite(v) ? v : 1.0f; };
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return sane(scaleFactor);
  const Vector2 ref = referenceResolution;
  if (!(ref.x > 0.0f && ref.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f)) return 1.0f;
  const float sx = screen.x / ref.x, sy = screen.y / ref.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return sane(std::min(sx, sy));
    case ScreenMatchMode::Shrink:
      return sane(std::max(sx, sy));
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps a 2x-wide, 0.5x-tall screen at 1 when matching half-half.
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return sane(std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t));
}

}  // namespace engine
