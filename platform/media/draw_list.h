// What the window draws this frame, in order: one item per (renderer, material slot), built from
// every visible renderer. Pointers in an item are valid only during the call that consumes the
// list (the render step); build a new list each frame.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/media/fwd.h"

namespace engine {

struct DrawItem {
  enum class Kind { Mesh, Sprite, Text };
  Kind kind = Kind::Mesh;
  const Renderer* renderer = nullptr;
  const Mesh* mesh = nullptr;              // Kind::Mesh
  int subMesh = 0;                         // Kind::Mesh
  const SpriteRenderer* sprite = nullptr;  // Kind::Sprite
  const TextMesh* text = nullptr;          // Kind::Text
  const Material* material = nullptr;      // never empty: a default Lit material stands in
  Matrix4x4 localToWorld{1.0f};
  int renderQueue = 0;
  int sortingOrder = 0;
  float distance = 0;  // camera to the centre of the renderer's world bounds
};

// Ordered by queue; then by sortingOrder; then front to back below the first sorted queue and
// back to front from it on (transparent things). Slots of one renderer keep their order.
std::vector<DrawItem> BuildDrawList(const Vector3& cameraPosition);

}  // namespace engine
