// Sprites and the shape painter. Shapes are inside-tests on the unit square, sampled 4 x 4 per
// pixel for smooth edges; the colour is kept in transparent pixels too, so filtering the edges
// does not darken them.
#include "platform/media/sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace engine {
namespace {

// Paints simple shapes into textures and wraps textures as sprites with a pixel rectangle, a pivot
// and a scale. Inside() tests points on a square from -1 to 1, ShapeCoverage() counts the hits for
// each pixel, and the painter set up by CreateShape() turns the counts into alpha. The other
// factories meet in the Create() that corrects its input, and size, bounds and uv are derived from
// what it stored.
bool InPolygon(const Vector2* pts, int n, Vector2 p) {
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    // Even-odd rule: each edge crossed by a ray from p towards +x flips the result. The one-sided
    // height comparison counts a vertex shared by two edges correctly and skips horizontal edges,
    // which would divide by zero.
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      inside = !inside;
  }
  return inside;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  // Projects p onto the line and clamps to its ends, so strokes built on this distance get round
  // caps. The points a and b must differ, or the division is by zero.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

bool Inside(SpriteShape shape, Vector2 p) {
  const float ax = std::abs(p.x), ay = std::abs(p.y);
  switch (shape) {
    case SpriteShape::None:
    case SpriteShape::Square:
      return ax <= 1.0f && ay <= 1.0f;
    case SpriteShape::RoundedSquare: {
      const float r = 0.3f;
      // How far the point lies beyond an inner square of half-size 0.7. At (0.9, 0.9) q is (0.2,
      // 0.2) with length 0.28, inside; at (1, 1) it is 0.42, so the corner is cut.
      const Vector2 q = glm::max(Vector2(ax, ay) - Vector2(1.0f - r), Vector2(0.0f));
      return ax <= 1.0f && ay <= 1.0f && glm::length(q) <= r;
    }
    case SpriteShape::Circle:
      return p.x * p.x + p.y * p.y <= 1.0f;
    case SpriteShape::Ring: {
      const float d = p.x * p.x + p.y * p.y;
      // These are squared distances: 0.36 means an inner radius of 0.6.
      return d <= 1.0f && d >= 0.36f;
    }
    case SpriteShape::Triangle: {
      static constexpr Vector2 pts[] = {{0.0f, 1.0f}, {1.0f, -0.8f}, {-1.0f, -0.8f}};
      return InPolygon(pts, 3, p);
    }
    case SpriteShape::Diamond:
      return ax + ay <= 1.0f;
    case SpriteShape::Star: {
      // Built once, on first use. The corners are 36 degrees apart starting straight up; even ones
      // are tips at radius 1, odd ones the notches at 0.42.
      static const std::array<Vector2, 10> pts = [] {
        std::array<Vector2, 10> v{};
        for (int i = 0; i < 10; ++i) {
          const float a = Mathf::PI / 2 + static_cast<float>(i) * Mathf::PI / 5;
          const float r = i % 2 == 0 ? 1.0f : 0.42f;
          v[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
        }
        return v;
      }();
      return InPolygon(pts.data(), 10, p);
    }
    case SpriteShape::Heart: {
      // The classic heart curve (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, fitted into the square.
      const float x = p.x * 1.15f, y = p.y * 1.15f + 0.1f;
      const float a = x * x + y * y - 1.0f;
      return a * a * a - x * x * y * y * y <= 0.0f;
    }
    case SpriteShape::Cross:
      // With the round caps each stroke reaches 0.75 + 0.22 = 0.97 on both axes, just inside the
      // square.
      return SegmentDistance(p, {-0.75f, -0.75f}, {0.75f, 0.75f}) <= 0.22f ||
             SegmentDistance(p, {-0.75f, 0.75f}, {0.75f, -0.75f}) <= 0.22f;
    case SpriteShape::Plus:
      return (ax <= 0.28f && ay <= 0.95f) || (ay <= 0.28f && ax <= 0.95f);
    case SpriteShape::Check:
      return SegmentDistance(p, {-0.75f, 0.0f}, {-0.25f, -0.55f}) <= 0.18f ||
             SegmentDistance(p, {-0.25f, -0.55f}, {0.75f, 0.6f}) <= 0.18f;
    case SpriteShape::Arrow: {
      static constexpr Vector2 head[] = {{0.1f, 0.75f}, {0.95f, 0.0f}, {0.1f, -0.75f}};
      // The shaft runs to 0.15 and the head starts at 0.1, so they overlap and leave no gap.
      return (p.x >= -0.9f && p.x <= 0.15f && ay <= 0.25f) || InPolygon(head, 3, p);
    }
  }
  return false;
}

// How many of kCoverageSamples^2 points of each pixel lie inside the shape. The same for every
// colour of a shape, so it is worked out once per shape and size: the game makes one icon per
// colour, and a scene's icons would otherwise cost a few milliseconds each.
constexpr int kCoverageSamples = 4;
std::shared_ptr<const std::vector<std::uint8_t>> ShapeCoverage(SpriteShape shape, int size) {
  // The key holds both values the counts depend on. A new shape also needs its own name in
  // ToString(); otherwise it falls back to "None" and shares that shape's key at the same size.
  const std::string key =
      std::string("shape coverage/") + ToString(shape) + "/" + std::to_string(size);
  return Resources::Shared<const std::vector<std::uint8_t>>(key, [shape, size] {
    auto hits = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(size) * size);
    const float inv = 1.0f / static_cast<float>(size);
    for (int py = 0; py < size; ++py) {
      for (int px = 0; px < size; ++px) {
        // Ends between 0 and 16, so it fits in a byte.
        int n = 0;
        for (int sy = 0; sy < kCoverageSamples; ++sy) {
          for (int sx = 0; sx < kCoverageSamples; ++sx) {
            // Samples sit in the middle of their sub-cells, at 0.125, 0.375, 0.625 and 0.875 of a
            // pixel. At size 8 the first is 0.125 / 8 = 0.0156, which becomes -0.97 on the shape's
            // -1 to 1 scale.
            const float x =
                (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kCoverageSamples) * inv;
            const float y =
                (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kCoverageSamples) * inv;
            n += Inside(shape, {x * 2.0f - 1.0f, y * 2.0f - 1.0f}) ? 1 : 0;
          }
        }
        (*hits)[static_cast<std::size_t>(py) * size + px] = static_cast<std::uint8_t>(n);
      }
    }
    return hits;
  });
}

}  // namespace

// Uses the same test as the painter, so the answer matches the painted outline; coordinates run
// from -1 to 1 with the centre at 0.
bool SpriteShapeContains(SpriteShape shape, float x, float y) {
  return Inside(shape, {x, y});
}

const char* ToString(SpriteShape shape) {
  switch (shape) {
    case SpriteShape::None:
      return "None";
    case SpriteShape::Square:
      return "Square";
    case SpriteShape::RoundedSquare:
      return "RoundedSquare";
    case SpriteShape::Circle:
      return "Circle";
    case SpriteShape::Ring:
      return "Ring";
    case SpriteShape::Triangle:
      return "Triangle";
    case SpriteShape::Diamond:
      return "Diamond";
    case SpriteShape::Star:
      return "Star";
    case SpriteShape::Heart:
      return "Heart";
    case SpriteShape::Cross:
      return "Cross";
    case SpriteShape::Plus:
      return "Plus";
    case SpriteShape::Check:
      return "Check";
    case SpriteShape::Arrow:
      return "Arrow";
  }
  return "None";
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const RectInt& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  sprite->pivot_ = pivot;
  // Keeps the scale above zero, since size() divides by it.
  sprite->pixelsPerUnit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  if (pixelsPerUnit <= 0.0f) Log("Sprite: pixels per unit must be positive; 100 used");
  if (!texture) {
    Log("Sprite: created without a texture; it draws as a plain rectangle");
    // There is no texture to clamp against, so only the minimum of one pixel applies and the
    // position is dropped.
    sprite->rect_ = {0, 0, std::max(1, rect.width), std::max(1, rect.height)};
    return sprite;
  }
  // Keep the rect inside the texture, at least one pixel.
  RectInt r = rect;
  // The position is clamped first because the size limits depend on it: on a texture 64 wide, x =
  // 60 with width 10 becomes width 4. The texture must be at least 1 x 1, or clamp would get
  // reversed limits.
  r.x = std::clamp(r.x, 0, texture->width() - 1);
  r.y = std::clamp(r.y, 0, texture->height() - 1);
  r.width = std::clamp(r.width, 1, texture->width() - r.x);
  r.height = std::clamp(r.height, 1, texture->height() - r.y);
  if (r.x != rect.x || r.y != rect.y || r.width != rect.width || r.height != rect.height)
    Log("Sprite '" + texture->name + "': rectangle clamped into the texture");
  sprite->rect_ = r;
  sprite->name = texture->name;
  // Moved last, as the lines above still read the texture's size and name.
  sprite->texture_ = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
  // Read in its own statement: within the call below, the move could empty the pointer before its
  // size is taken, as argument order is unspecified.
  const RectInt all = texture ? RectInt{0, 0, texture->width(), texture->height()} : RectInt{};
  return Create(std::move(texture), all);
}

std::shared_ptr<Sprite> Sprite::CreateShape(SpriteShape shape, const Color& color, int sizePixels,
                                            float pixelsPerUnit) {
  // The upper limit bounds the painting work: 1024 x 1024 pixels with 16 samples each are already
  // about 16.8 million tests.
  const int size = std::clamp(sizePixels, 8, 1024);
  // Painted when first drawn or read: a headless run never holds the pixels.
  auto texture = Texture2D::Painted(
      size, size, TextureFormat::RGBA32, false, [shape, color, size](Texture2D& t) {
        // This can run after CreateShape() has returned, so shape, colour and the clamped size are
        // captured by value.
        const std::shared_ptr<const std::vector<std::uint8_t>> hits = ShapeCoverage(shape, size);
        constexpr float kFull = static_cast<float>(kCoverageSamples * kCoverageSamples);
        for (int py = 0; py < size; ++py)
          for (int px = 0; px < size; ++px) {
            // 12 of 16 hits give 0.75, which turns a colour alpha of 0.5 into 0.375.
            const float coverage = (*hits)[static_cast<std::size_t>(py) * size + px] / kFull;
            t.SetPixel(px, py, {color.r, color.g, color.b, color.a * coverage});
          }
      });
  texture->wrapMode = TextureWrapMode::Clamp;
  texture->name = ToString(shape);
  auto sprite = Create(texture, {0, 0, size, size}, {0.5f, 0.5f}, pixelsPerUnit);
  sprite->shape_ = shape;
  sprite->shapeColor_ = color;
  return sprite;
}

// In world units: 64 pixels at 100 per unit make 0.64.
Vector2 Sprite::size() const {
  return Vector2(static_cast<float>(rect_.width), static_cast<float>(rect_.height)) /
         pixelsPerUnit_;
}

Bounds Sprite::bounds() const {
  const Vector2 s = size();
  // The pivot is a fraction of the size and lands on the origin. A 2 x 1 sprite with pivot (0.5,
  // 0) spans x from -1 to 1 and y from 0 to 1.
  const Vector2 lo = -pivot_ * s;
  Bounds b;
  b.SetMinMax({lo.x, lo.y, 0.0f}, {lo.x + s.x, lo.y + s.y, 0.0f});
  return b;
}

// Returns the minimum u and v, then the maximum u and v, not a width and height. Pixels 16 to 48
// of a texture 64 wide give 0.25 and 0.75; without a texture the full range is used.
Vector4 Sprite::uvRect() const {
  if (!texture_) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {static_cast<float>(rect_.x) / w, static_cast<float>(rect_.y) / h,
          static_cast<float>(rect_.x + rect_.width) / w,
          static_cast<float>(rect_.y + rect_.height) / h};
}

}  // namespace engine
