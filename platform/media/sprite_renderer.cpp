// The sprite quad: pivot at the object's origin, flips mirror the extents and swap the texture
// coordinates so the triangles keep facing the same way.
#include "platform/media/sprite_renderer.h"

#include <utility>

#include "platform/media/material.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
  auto m = std::make_shared<Material>(ShaderNames::Sprite, "Sprite");
  m->renderQueue = RenderQueue::Transparent;
  SetSharedMaterial(std::move(m));
}

bool SpriteRenderer::BuildQuad(Quad& quad) const {
  if (!sprite) return false;
  const Bounds b = sprite->bounds();
  float x0 = b.min().x, x1 = b.max().x, y0 = b.min().y, y1 = b.max().y;
  const Vector4 uv = sprite->uvRect();
  float u0 = uv.x, u1 = uv.z, v0 = uv.y, v1 = uv.w;
  if (flipX) {
    std::swap(x0, x1);
    x0 = -x0;
    x1 = -x1;
    std::swap(u0, u1);
  }
  if (flipY) {
    std::swap(y0, y1);
    y0 = -y0;
    y1 = -y1;
    std::swap(v0, v1);
  }
  quad.corners = {Vector3(x0, y0, 0), Vector3(x1, y0, 0), Vector3(x1, y1, 0), Vector3(x0, y1, 0)};
  quad.uv = {Vector2(u0, v0), Vector2(u1, v0), Vector2(u1, v1), Vector2(u0, v1)};
  return true;
}

Bounds SpriteRenderer::localBounds() const {
  Quad q;
  if (!BuildQuad(q)) return {};
  Bounds b(q.corners[0], Vector3(0.0f));
  for (const Vector3& c : q.corners) b.Encapsulate(c);
  return b;
}

}  // namespace engine
