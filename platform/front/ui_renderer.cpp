// The UI pass. Every item becomes quads (or a fan for radial fills) in screen pixels; items in a
// row that share a texture and a clip rectangle go out in one draw.
#include "platform/front/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/game_object.h"
#include "platform/front/font.h"
#include "platform/front/gl.h"
#include "platform/front/gpu_cache.h"
#include "platform/front/quad_batch.h"
#include "platform/front/render_programs.h"
#include "platform/front/scene_renderer.h"
#include "platform/media/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"

namespace engine {
namespace {

constexpr float kDegrees = Mathf::Deg2Rad;

// Where a ray from c in direction angle (radians) leaves the unit square.
Vector2 ExitPoint(Vector2 c, float angle) {
  const Vector2 d{std::cos(angle), std::sin(angle)};
  float t = 1.0e9f;
  if (std::fabs(d.x) > 1.0e-6f) t = std::min(t, d.x > 0 ? (1.0f - c.x) / d.x : -c.x / d.x);
  if (std::fabs(d.y) > 1.0e-6f) t = std::min(t, d.y > 0 ? (1.0f - c.y) / d.y : -c.y / d.y);
  return glm::clamp(c + d * std::max(0.0f, t), Vector2(0.0f), Vector2(1.0f));
}

// The image's rectangle in screen pixels: a point (u, v) of the unit square maps to
// origin + u * across + v * up.
struct Frame {
  Vector3 origin, across, up;
  Vector3 At(Vector2 p) const { return origin + across * p.x + up * p.y; }
};

// Scissor box in framebuffer pixels, or none.
std::array<int, 4> Scissor(const UIDrawItem& item) {
  if (!item.clipped) return {0, 0, -1, -1};
  const int x0 = static_cast<int>(std::floor(item.clipRect.x));
  const int y0 = static_cast<int>(std::floor(item.clipRect.y));
  const int x1 = static_cast<int>(std::ceil(item.clipRect.xMax()));
  const int y1 = static_cast<int>(std::ceil(item.clipRect.yMax()));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

std::vector<Vector2> RadialFillPolygon(Image::FillMethod method, int origin, bool clockwise,
                                       float amount) {
  if (!(amount > 0.0f)) return {};
  amount = std::min(amount, 1.0f);
  origin = ((origin % 4) + 4) % 4;
  Vector2 centre{0.5f, 0.5f};
  float start = 0, span = 0;  // degrees, counter-clockwise positive
  if (method == Image::FillMethod::Radial360) {
    static constexpr float kStart[] = {-90, 180, 90, 0};  // bottom, left, top, right
    start = kStart[origin];
    span = 360.0f;
  } else if (method == Image::FillMethod::Radial180) {
    // The centre sits on the origin edge; the fill turns about it through the half facing in.
    static constexpr Vector2 kCentre[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float kInward[] = {90, 0, -90, 180};
    centre = kCentre[origin];
    start = kInward[origin] + (clockwise ? 90.0f : -90.0f);
    span = 180.0f;
  } else {
    // Radial90: the centre sits on a corner; the fill turns through the quarter facing in.
    static constexpr Vector2 kCentre[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float kInward[] = {45, -45, -135, 135};
    centre = kCentre[origin];
    start = kInward[origin] + (clockwise ? 45.0f : -45.0f);
    span = 90.0f;
  }
  const float sweep = (clockwise ? -span : span) * amount;
  const float end = start + sweep;

  // The boundary points: the start and end rays, and every corner of the square in between.
  std::vector<float> angles{start};
  const float lo = std::min(start, end), hi = std::max(start, end);
  std::vector<float> corners;
  for (Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(1, 1), Vector2(0, 1)}) {
    const Vector2 d = corner - centre;
    if (glm::length(d) < 1.0e-5f) continue;
    float a = std::atan2(d.y, d.x) / kDegrees;
    while (a > lo) a -= 360.0f;
    while (a <= lo) a += 360.0f;
    if (a < hi - 1.0e-3f) corners.push_back(a);
  }
  std::sort(corners.begin(), corners.end());
  if (clockwise) std::reverse(corners.begin(), corners.end());
  angles.insert(angles.end(), corners.begin(), corners.end());
  angles.push_back(end);

  std::vector<Vector2> fan{centre};
  for (float a : angles) fan.push_back(ExitPoint(centre, a * kDegrees));
  return fan;
}

UiRenderer::UiRenderer(RenderPrograms& programs, GpuCache& cache, Font& font, QuadBatch& quads)
    : programs_(programs), cache_(cache), font_(font), quads_(quads) {}

void UiRenderer::AddImage(const UIDrawItem& item, const Image& image) {
  const auto& c = item.corners;  // lower-left, upper-left, upper-right, lower-right
  const Frame whole{c[0], c[3] - c[0], c[1] - c[0]};
  const Sprite* sprite = image.sprite.get();
  const Vector4 uv = sprite ? sprite->uvRect() : Vector4(0, 0, 1, 1);
  quads_.SetTexture(sprite ? cache_.Texture(sprite->texture()) : 0, false);

  // Work in the rectangle's own size so that preserveAspect and the fills see real proportions.
  const float w = glm::length(whole.across), h = glm::length(whole.up);
  if (w <= 0.0f || h <= 0.0f) return;
  const float aspect = sprite && sprite->rect().height > 0
                           ? static_cast<float>(sprite->rect().width) / sprite->rect().height
                           : 0.0f;
  const Rect drawn = image.GetDrawingRect({0, 0, w, h}, aspect);
  const Frame frame{whole.At({drawn.x / w, drawn.y / h}), whole.across * (drawn.width / w),
                    whole.up * (drawn.height / h)};
  auto uvAt = [&uv](Vector2 p) {
    return Vector2(uv.x + (uv.z - uv.x) * p.x, uv.y + (uv.w - uv.y) * p.y);
  };

  const bool radial = image.type == Image::Type::Filled &&
                      image.fillMethod != Image::FillMethod::Horizontal &&
                      image.fillMethod != Image::FillMethod::Vertical;
  if (radial) {
    const float amount = image.clampedFillAmount();
    if (amount >= 1.0f) {
      // A full fill is the plain rectangle: no fan seams.
    } else {
      const std::vector<Vector2> fan =
          RadialFillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, amount);
      if (fan.size() < 3) return;
      std::vector<Vector3> points;
      std::vector<Vector2> uvs;
      for (Vector2 p : fan) {
        points.push_back(frame.At(p));
        uvs.push_back(uvAt(p));
      }
      quads_.AddFan(points, uvs, item.color);
      return;
    }
  }
  // Simple, sliced and tiled pictures fill the rectangle; linear fills keep a part of it.
  const Rect unit{0, 0, 1, 1};
  const Rect part = image.type == Image::Type::Filled ? image.GetFilledRect(unit) : unit;
  if (part.width <= 0.0f || part.height <= 0.0f) return;
  const std::array<Vector2, 4> p = {Vector2(part.x, part.y), Vector2(part.xMax(), part.y),
                                    Vector2(part.xMax(), part.yMax()),
                                    Vector2(part.x, part.yMax())};
  quads_.AddQuad({frame.At(p[0]), frame.At(p[1]), frame.At(p[2]), frame.At(p[3])},
                 {uvAt(p[0]), uvAt(p[1]), uvAt(p[2]), uvAt(p[3])}, item.color);
}

void UiRenderer::AddText(const UIDrawItem& item, const Text& text) {
  if (!font_.valid() || text.text.empty() || text.fontSize <= 0) return;
  const auto& c = item.corners;
  const auto* rect = text.GetComponent<RectTransform>();
  if (!rect) return;
  const Rect local = rect->rect();
  const Vector3 across = c[3] - c[0], up = c[1] - c[0];
  // Screen pixels per local unit along each side; a flat rectangle falls back to the canvas scale.
  const float canvasScale = item.canvas ? item.canvas->rootCanvas().scaleFactor() : 1.0f;
  const Vector3 unitX = local.width > 0.0f ? across / local.width : Vector3(canvasScale, 0, 0);
  const Vector3 unitY = local.height > 0.0f ? up / local.height : Vector3(0, canvasScale, 0);
  const float pixelScale = glm::length(unitY) > 0.0f ? glm::length(unitY) : canvasScale;

  SpanStyle base;
  base.color = item.color;
  base.bold =
      text.fontStyle == Text::FontStyle::Bold || text.fontStyle == Text::FontStyle::BoldAndItalic;
  base.italic =
      text.fontStyle == Text::FontStyle::Italic || text.fontStyle == Text::FontStyle::BoldAndItalic;
  const StyledText styled =
      ParseText(text.text, base, text.richText, static_cast<float>(text.fontSize));

  TextStyle style;
  style.size = static_cast<float>(text.fontSize);
  style.rasterPixels = style.size * pixelScale;
  style.lineSpacing = text.lineSpacing;
  const int column = static_cast<int>(text.alignment) % 3,
            row = static_cast<int>(text.alignment) / 3;
  style.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  const bool wrap = text.horizontalOverflow == Text::HorizontalWrapMode::Wrap && local.width > 0.0f;
  if (wrap) style.wrapWidth = local.width;
  if (text.verticalOverflow == Text::VerticalWrapMode::Truncate && local.height > 0.0f)
    style.maxHeight = local.height;
  style.maxCharacters = text.maxVisibleCharacters;
  const TextLayout layout = font_.Layout(styled, style);
  if (layout.glyphs.empty()) return;

  // Place the block in the rectangle (lower-left origin), then map to the screen.
  const float blockWidth = wrap ? local.width : layout.width;
  const float left = column == 0   ? 0.0f
                     : column == 1 ? (local.width - blockWidth) * 0.5f
                                   : local.width - blockWidth;
  const float top = row == 0   ? local.height
                    : row == 1 ? (local.height + layout.height) * 0.5f
                               : layout.height;
  auto at = [&](float x, float y) { return c[0] + unitX * (left + x) + unitY * (top + y); };
  quads_.SetTexture(font_.atlasTexture(), true);
  for (const GlyphQuad& g : layout.glyphs) {
    quads_.AddQuad({at(g.min.x + g.slantBottom, g.min.y), at(g.max.x + g.slantBottom, g.min.y),
                    at(g.max.x + g.slantTop, g.max.y), at(g.min.x + g.slantTop, g.max.y)},
                   {Vector2(g.uvMin.x, g.uvMin.y), Vector2(g.uvMax.x, g.uvMin.y),
                    Vector2(g.uvMax.x, g.uvMax.y), Vector2(g.uvMin.x, g.uvMax.y)},
                   g.color);
  }
  // Glyphs added since the texture was fetched are uploaded before the batch is drawn.
  font_.atlasTexture();
}

void UiRenderer::Render(int width, int height, FrameStats& stats) {
  const std::vector<UIDrawItem> items = BuildUIDrawList();
  if (items.empty()) return;
  const Matrix4x4 projection =
      glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  // The UI is never fogged; pictures and plain colour take programs of their own.
  const auto use = [&](bool textured) {
    const QuadProgram& p = programs_.Quad({.textured = textured, .fog = false});
    glUseProgram(p.program.id());
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(p.texture, 0);
    return p.alphaTexture;
  };
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  for (const UIDrawItem& item : items) {
    quads_.SetScissor(Scissor(item));
    if (const auto* image = dynamic_cast<const Image*>(item.graphic))
      AddImage(item, *image);
    else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
      AddText(item, *text);
  }
  stats.quads += static_cast<int>(quads_.quadCount());
  stats.drawCalls += quads_.Flush(use);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

Vector2 MeasureLabel(Font& font, const Text& text) {
  if (!font.valid() || text.text.empty() || text.fontSize <= 0) return {0, 0};
  SpanStyle base;
  const StyledText styled =
      ParseText(text.text, base, text.richText, static_cast<float>(text.fontSize));
  TextStyle style;
  style.size = static_cast<float>(text.fontSize);
  style.lineSpacing = text.lineSpacing;
  const TextLayout layout = font.Layout(styled, style, false);
  return {layout.width, layout.height};
}

}  // namespace engine
