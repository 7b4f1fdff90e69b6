// Draws a sprite as a flat quad in its object's XY plane, facing -Z like the Quad mesh, tinted
// by color. Sorted with other renderers by queue, then sortingOrder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/media/renderer.h"
#include "platform/media/sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
  SpriteRenderer();  // starts with its own Sprite-shader material

  std::shared_ptr<Sprite> sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false;  // mirrored about the pivot
  bool flipY = false;

  // Corners bottom-left, bottom-right, top-right, top-left in the object's space, with their
  // texture coordinates; draw them as kQuadIndices.
  struct Quad {
    std::array<Vector3, 4> corners{};
    std::array<Vector2, 4> uv{};
  };
  static constexpr std::array<std::uint32_t, 6> kQuadIndices{0, 3, 2, 0, 2, 1};
  // False when there is no sprite to draw.
  bool BuildQuad(Quad& quad) const;

  Bounds localBounds() const override;
};

}  // namespace engine
