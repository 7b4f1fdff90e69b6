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

void Canvas::SetScaleFactor(float value) {
  if (!(value > 0.0f) || !std::isfinite(value)) {
    Log("Canvas " + name() + ": scale factor must be a positive number; keeping " +
        std::to_string(scaleFactor_));
    return;
  }
  scaleFactor_ = value;
}

bool Canvas::isRootCanvas() const {
  const Transform* p = transform().parent();
  return !(p && p->gameObject().GetComponentInParent<Canvas>());
}

const Canvas& Canvas::rootCanvas() const {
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
  std::vector<Canvas*> units;
  for (Canvas* c : CanvasRegistry::Current().Enabled())
    if (c->isRootCanvas() || c->overrideSorting) units.push_back(c);
  std::stable_sort(units.begin(), units.end(), [](const Canvas* a, const Canvas* b) {
    const bool aOverlay = !a->drawsWithCamera(), bOverlay = !b->drawsWithCamera();
    if (aOverlay != bOverlay) return !aOverlay;
    return a->sortingOrder < b->sortingOrder;
  });
  return units;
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
