// Sprites: painted shapes look like their shape, texture rectangles map to the right texture
// coordinates, and the renderer's quad keeps its pivot and facing when flipped.
#include "platform/media/sprite.h"

#include <gtest/gtest.h>

#include "platform/media/material.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/text_mesh.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Checks sprites by measuring what they produce. Painted shapes are judged by the share of texels
// with alpha above 127, which must fall in a band for each shape, and by single texels that pin
// down colour and orientation. The fixture tests build sprites from plain textures, compare the
// derived rectangle, size and bounds, then give one to a renderer and inspect the quad it fills
// in. The last test treats text the same way, through bounds that move with the anchor.
float CoveredFraction(const Texture2D& t) {
  int covered = 0;
  for (const Color32& c : t.GetPixels32()) covered += c.a > 127 ? 1 : 0;
  return static_cast<float>(covered) / static_cast<float>(t.width() * t.height());
}

TEST(SpriteTest, ShapesArePaintedInTheirColour) {
  struct Case {
    SpriteShape shape;
    float minCover, maxCover;
  };
  // Both limits are inclusive. A circle that touches all four sides covers pi/4 of the square,
  // about 0.785, which lies inside 0.77 to 0.8.
  const Case cases[] = {
      {SpriteShape::Square, 1.0f, 1.0f},   {SpriteShape::RoundedSquare, 0.9f, 0.99f},
      {SpriteShape::Circle, 0.77f, 0.8f},  {SpriteShape::Ring, 0.47f, 0.53f},
      {SpriteShape::Triangle, 0.4f, 0.5f}, {SpriteShape::Diamond, 0.48f, 0.52f},
      {SpriteShape::Star, 0.2f, 0.4f},     {SpriteShape::Heart, 0.45f, 0.75f},
      {SpriteShape::Cross, 0.35f, 0.55f},  {SpriteShape::Plus, 0.4f, 0.5f},
      {SpriteShape::Check, 0.1f, 0.35f},   {SpriteShape::Arrow, 0.25f, 0.5f},
  };
  const Color gold{1.0f, 0.8f, 0.1f, 1.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.shape));
    const auto sprite = Sprite::CreateShape(c.shape, gold, 64);
    // Fatal on failure, because the checks below dereference the texture.
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->shape(), c.shape);
    EXPECT_EQ(sprite->texture()->width(), 64);
    const float cover = CoveredFraction(*sprite->texture());
    EXPECT_GE(cover, c.minCover);
    EXPECT_LE(cover, c.maxCover);
    // Colour everywhere, even where transparent, so filtered edges keep it.
    const Color32 corner = sprite->texture()->GetPixel32(0, 63);
    // 1.0 * 255 is 255 and 0.8 * 255 is 204.
    EXPECT_EQ(corner.r, 255);
    EXPECT_EQ(corner.g, 204);
  }
  // Round shapes are opaque in the middle and clear in the corners.
  const auto circle = Sprite::CreateShape(SpriteShape::Circle, gold, 32);
  EXPECT_EQ(circle->texture()->GetPixel32(16, 16).a, 255);
  EXPECT_EQ(circle->texture()->GetPixel32(0, 0).a, 0);
  // The triangle points up: wide at the bottom row, narrow near the top.
  const auto tri = Sprite::CreateShape(SpriteShape::Triangle, gold, 32);
  EXPECT_EQ(tri->texture()->GetPixel32(2, 4).a, 255);
  EXPECT_EQ(tri->texture()->GetPixel32(2, 28).a, 0);
}

class SpriteRendererTest : public testing::TestWorld {};

TEST_F(SpriteRendererTest, TextureRectMapsToCoordinatesAndClamps) {
  auto texture = std::make_shared<Texture2D>(200, 100);
  texture->name = "atlas";
  // Pixels 50 to 150 of 200 give u 0.25 to 0.75, and 0 to 50 of 100 give v 0 to 0.5, so uvRect
  // holds two corners and not a corner and a size. At 100 pixels per unit the sprite is 1 by 0.5.
  const auto sprite = Sprite::Create(texture, {50, 0, 100, 50}, {0, 0}, 100);
  EXPECT_EQ(sprite->uvRect(), (Vector4{0.25f, 0.0f, 0.75f, 0.5f}));
  EXPECT_EQ(sprite->size(), (Vector2{1.0f, 0.5f}));
  EXPECT_EQ(sprite->bounds().min(), (Vector3{0, 0, 0}));

  // 150 + 100 runs past the width of 200 and leaves 50; 80 + 100 runs past the height of 100 and
  // leaves 20.
  const auto clamped = Sprite::Create(texture, {150, 80, 100, 100});
  EXPECT_EQ(clamped->rect().width, 50);
  EXPECT_EQ(clamped->rect().height, 20);
  EXPECT_TRUE(log().ContainsSubstring("rectangle clamped"));
  EXPECT_EQ(Sprite::Create(texture)->rect().width, 200);
}

TEST_F(SpriteRendererTest, QuadKeepsPivotAndFacingWhenFlipped) {
  auto& r = GameObject::Create("Bubble").AddComponent<SpriteRenderer>();
  SpriteRenderer::Quad q;
  EXPECT_FALSE(r.BuildQuad(q));
  EXPECT_EQ(r.sharedMaterial()->shader, ShaderNames::Sprite);

  // The sprite is 1 by 2 units with its pivot a quarter of the way across the bottom edge, so x
  // runs from -0.25 to 0.75.
  r.sprite =
      Sprite::Create(std::make_shared<Texture2D>(100, 200), {0, 0, 100, 200}, {0.25f, 0}, 100);
  ASSERT_TRUE(r.BuildQuad(q));
  EXPECT_EQ(q.corners[0], (Vector3{-0.25f, 0, 0}));
  EXPECT_EQ(q.corners[2], (Vector3{0.75f, 2, 0}));
  EXPECT_EQ(q.uv[0], (Vector2{0, 0}));

  // The normal of the first triangle in index order. Mirroring the corners without keeping their
  // winding would turn it round.
  auto facing = [](const SpriteRenderer::Quad& quad) {
    const auto& i = SpriteRenderer::kQuadIndices;
    const auto& c = quad.corners;
    return glm::normalize(glm::cross(c[i[1]] - c[i[0]], c[i[2]] - c[i[0]]));
  };
  EXPECT_EQ(facing(q), Vec3::back);

  r.flipX = true;  // mirrored about the pivot, texture reversed, still facing -Z
  ASSERT_TRUE(r.BuildQuad(q));
  // Mirroring -0.25..0.75 gives -0.75..0.25. Corner 0 is still the left one, which keeps the
  // winding; only its u changes, from 0 to 1.
  EXPECT_EQ(q.corners[0], (Vector3{-0.75f, 0, 0}));
  EXPECT_EQ(q.corners[1], (Vector3{0.25f, 0, 0}));
  EXPECT_EQ(q.uv[0], (Vector2{1, 0}));
  EXPECT_EQ(facing(q), Vec3::back);
  EXPECT_EQ(r.localBounds().min(), (Vector3{-0.75f, 0, 0}));
}

TEST_F(SpriteRendererTest, TextBlockFollowsItsAnchor) {
  auto& t = GameObject::Create("Label").AddComponent<TextMesh>();
  EXPECT_EQ(t.localBounds().size(), Vector3(0));
  t.text = "AB\nABCD";
  t.characterSize = 0.5f;
  EXPECT_FLOAT_EQ(t.lineHeight(), 0.5f);
  EXPECT_EQ(t.lineCount(), 2);
  t.anchor = TextMesh::Anchor::MiddleCenter;
  Bounds b = t.localBounds();
  EXPECT_NEAR(glm::length(b.center), 0, 1e-6f);
  // The longer line sets the width: four characters of 0.25. Two lines of 0.5 make the height.
  EXPECT_FLOAT_EQ(b.size().x, 4 * 0.25f);
  EXPECT_FLOAT_EQ(b.size().y, 1.0f);
  // The anchor names the point of the block that sits at the origin, so the text now extends left
  // and up from it.
  t.anchor = TextMesh::Anchor::LowerRight;
  b = t.localBounds();
  EXPECT_FLOAT_EQ(b.max().x, 0.0f);
  EXPECT_FLOAT_EQ(b.min().y, 0.0f);
}

}  // namespace
}  // namespace engine
