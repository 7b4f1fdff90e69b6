// Sprite asset: a rectangle of a texture with a pivot, drawn by sprite renderers and UI images.
// CreateShape paints a simple icon (circle, star, heart...) into a texture of its own, so game
// code can make pictures without image files; the window draws every sprite the same way.
#pragma once

#include <memory>
#include <string>

#include "platform/core/bounds.h"
#include "platform/core/math.h"
#include "platform/media/texture_2d.h"

namespace engine {

enum class SpriteShape {
  None,  // a picture from a texture
  Square,
  RoundedSquare,
  Circle,
  Ring,
  Triangle,  // pointing up
  Diamond,
  Star,  // five points, one up
  Heart,
  Cross,  // an X
  Plus,
  Check,
  Arrow,  // pointing right
};

class Sprite final {
public:
  // rect is in pixels of the texture, clamped into it; pivot is normalised (0, 0 bottom-left,
  // 0.5, 0.5 centre). A missing texture is logged; such a sprite draws as a plain rectangle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const RectInt& rect,
                                        const Vector2& pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);  // all of it
  // A shape of the given colour on a transparent square of sizePixels (8..1024), edges smoothed.
  static std::shared_ptr<Sprite> CreateShape(SpriteShape shape, const Color& color,
                                             int sizePixels = 64, float pixelsPerUnit = 100.0f);

  std::string name;

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const RectInt& rect() const { return rect_; }
  const Vector2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  SpriteShape shape() const { return shape_; }
  const Color& shapeColor() const { return shapeColor_; }

  Vector2 size() const;   // in world units: rect size / pixelsPerUnit
  Bounds bounds() const;  // in the sprite's own space, the pivot at the origin
  // Texture coordinates of the rect: (left, bottom, right, top), 0..1 from the bottom-left.
  Vector4 uvRect() const;

private:
  std::shared_ptr<Texture2D> texture_;
  RectInt rect_{0, 0, 1, 1};
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
  SpriteShape shape_ = SpriteShape::None;
  Color shapeColor_{1, 1, 1, 1};
};

// Whether a point of the shape's square, x and y in -1..1 (y up), lies inside the shape.
// CreateShape samples it; None counts as the full square.
bool SpriteShapeContains(SpriteShape shape, float x, float y);
const char* ToString(SpriteShape shape);

}  // namespace engine
