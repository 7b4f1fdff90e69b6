// Draws the UI canvases on top of the world: images (plain, from sprites, with preserved aspect,
// filled horizontally, vertically or radially) and texts (alignment, wrapping, truncation, rich
// text, typewriter limits), clipped by rectangle masks through the scissor test. Geometry follows
// each graphic's corners, so rotated and scaled pieces of UI draw as they are laid out.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/fwd.h"
#include "platform/ui/image.h"

namespace engine {

class Font;
class GpuCache;
class QuadBatch;
struct FrameStats;
struct RenderPrograms;
struct UIDrawItem;

// The filled part of a radially filled image in the unit square (0..1, y up): a fan whose first
// point is the centre of the fill. Empty for an amount of 0 (or NaN).
std::vector<Vector2> RadialFillPolygon(Image::FillMethod method, int origin, bool clockwise,
                                       float amount);

// A label's unwrapped size in its own units in the font, for layout (Text::SetMeasureFunction).
// Only the font's metrics are read: no GL.
Vector2 MeasureLabel(Font& font, const Text& text);

class UiRenderer {
public:
  UiRenderer(RenderPrograms& programs, GpuCache& cache, Font& font, QuadBatch& quads);

  void Render(int width, int height, FrameStats& stats);
  Vector2 Measure(const Text& text) { return MeasureLabel(font_, text); }

private:
  void AddImage(const UIDrawItem& item, const Image& image);
  void AddText(const UIDrawItem& item, const Text& text);

  RenderPrograms& programs_;
  GpuCache& cache_;
  Font& font_;
  QuadBatch& quads_;
};

}  // namespace engine
