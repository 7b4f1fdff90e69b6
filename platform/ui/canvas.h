// The root of a piece of UI: a canvas fills the screen and everything under it is laid out in its
// rectangle. Both render modes keep the canvas's geometry in screen pixels (world x, y = pixels,
// origin bottom-left); the camera mode only names the camera that draws it and its distance,
// which a renderer uses to order the canvas against the 3D scene.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/fwd.h"
#include "platform/ui/fwd.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// Everything a canvas's scale factor is worked out from, besides the screen size: while these
// stay the same, so does the factor.
struct CanvasScaleInputs {
  float own = 1.0f;
  bool scaler = false;  // an enabled CanvasScaler decides; the fields below are its settings
  int mode = 0;
  float constant = 1.0f;
  Vector2 reference{0.0f, 0.0f};
  int match = 0;
  float matchWidthOrHeight = 0.0f;
  bool operator==(const CanvasScaleInputs&) const = default;
};

class Canvas final : public Behaviour {
public:
  Canvas() { MarkUiPart(); }
  // A screen canvas ready for use: RectTransform, Canvas, a CanvasScaler for the 720 x 1280
  // reference resolution and a GraphicRaycaster, so that its buttons take pointer input.
  static Canvas& Create(std::string name, RenderMode mode = RenderMode::ScreenSpaceOverlay,
                        Transform* parent = nullptr);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;       // camera mode; without one the canvas draws as an overlay
  float planeDistance = 100.0f;  // camera mode: distance in front of the camera
  int sortingOrder = 0;          // higher draws later, on top, and is hit first
  bool overrideSorting = false;  // nested canvas: sort by its own order instead of its parent's

  // Canvas units per screen pixel are 1 / scaleFactor. An enabled CanvasScaler on the object
  // decides the value; otherwise the one set here (default 1).
  float scaleFactor() const;
  void SetScaleFactor(float value);
  CanvasScaleInputs scaleInputs() const;

  bool isRootCanvas() const;
  Canvas& rootCanvas();
  const Canvas& rootCanvas() const;
  // The canvas that draws this one: itself when root or sorting on its own, else its parent's.
  Canvas& sortingCanvas();
  // Camera mode with a live camera; overlays (and camera canvases without one) draw after it.
  bool drawsWithCamera() const;
  RectTransform& rectTransform();

  // Lays out every canvas now (scalers, rectangles, layout groups and fitters). The event system
  // and the draw list do it each frame; call it to read a layout right after changing it.
  static void ForceUpdateCanvases();
  // The canvases that draw as a unit (roots, and nested ones that sort on their own) in draw
  // order: camera canvases, then overlays; by sortingOrder within each; then in enable order.
  static std::vector<Canvas*> SortedForDrawing();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  float scaleFactor_ = 1.0f;
};

// Sets the scale factor of the canvas on its object each time the canvas is laid out.
class CanvasScaler final : public Behaviour {
public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  Vector2 referenceResolution{720.0f, 1280.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0: match the width, 1: the height, between: blend

  // Always positive: bad settings (zero or negative sizes) give 1.
  float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
